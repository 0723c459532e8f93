#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Remembers which pairs of colliders touch (or overlap) from one step to the next,
// so that the difference becomes enter, stay and exit. Pairs go by the colliders'
// serials, never by addresses, so the order of reports is the same run after run.
class PairTracker {
 public:
  struct Pair {
    std::uint32_t serialA = 0;  // the smaller serial
    std::uint32_t serialB = 0;
    int slotA = -1;
    int slotB = -1;
  };

  // Marks the pair as touching in `step`; true when it was not touching before.
  bool touch(std::uint64_t step, std::uint32_t serialA, int slotA, std::uint32_t serialB, int slotB);
  // After a step: every pair not touched in it is either still held (`holds(pair)`
  // says its state cannot have changed) or has ended and is returned, in serial order.
  template <class Holds>
  std::vector<Pair> endStep(std::uint64_t step, Holds&& holds);
  // Drops every pair of a collider that left, without an exit.
  void forget(std::uint32_t serial);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Pair pair;
    std::uint64_t touchedStep = 0;
  };
  static std::uint64_t key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }
  static std::uint64_t key(const Pair& pair) { return key(pair.serialA, pair.serialB); }
  void erase(std::size_t position);

  // Side by side, so that the pass over them all after every step stays cheap.
  std::vector<Entry> entries_;
  std::unordered_map<std::uint64_t, std::size_t> positions_;  // key -> index in entries_
};

template <class Holds>
std::vector<PairTracker::Pair> PairTracker::endStep(std::uint64_t step, Holds&& holds) {
  std::vector<Pair> exits;
  for (const Entry& entry : entries_) {
    if (entry.touchedStep != step && !holds(entry.pair)) exits.push_back(entry.pair);
  }
  if (exits.empty()) return exits;
  std::sort(exits.begin(), exits.end(), [](const Pair& a, const Pair& b) { return key(a) < key(b); });
  for (const Pair& pair : exits) erase(positions_.at(key(pair)));
  return exits;
}

}  // namespace engine
