#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// Objects by one of their strings (a tag, a name), each list in creation order, kept
// up to date as objects are made, renamed and destroyed. A destroyed object stays in
// its list until the frame ends (alive() tells it apart); nothing else is ever there.
class ObjectIndex {
 public:
  const std::vector<GameObject*>& at(std::string_view key) const;
  void add(std::string_view key, GameObject& object);
  void remove(std::string_view key, GameObject& object);
  // One of the key's objects has been destroyed: dropped by the next prune.
  void markDestroyed(std::string_view key);
  void prune();

 private:
  struct List {
    std::vector<GameObject*> objects;
    bool holdsDestroyed = false;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  List& listOf(std::string_view key);

  std::unordered_map<std::string, List, KeyHash, std::equal_to<>> lists_;
  std::vector<List*> withDestroyed_;
};

}  // namespace engine
