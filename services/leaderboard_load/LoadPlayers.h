#pragma once

#include <optional>
#include <string>
#include <vector>

namespace services {

struct LoadPlayer {
  std::string id;
  std::string token;
  std::string name;
};

// The players a load made, kept in a file so that a later load (after the server was
// restarted, say) submits as the same players. The file holds their tokens: it is made
// readable by its owner only.
struct LoadPlayers {
  static bool save(const std::string& path, const std::vector<LoadPlayer>& players, std::string& problem);
  static std::optional<std::vector<LoadPlayer>> load(const std::string& path, std::string& problem);
};

}  // namespace services
