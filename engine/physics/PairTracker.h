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
  std::size_t size() const { return pairs_.size(); }

 private:
  struct Entry {
    Pair pair;
    std::uint64_t touchedStep = 0;
  };
  static std::uint64_t key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

  std::unordered_map<std::uint64_t, Entry> pairs_;
};

template <class Holds>
std::vector<PairTracker::Pair> PairTracker::endStep(std::uint64_t step, Holds&& holds) {
  std::vector<std::uint64_t> ended;
  for (auto& [pairKey, entry] : pairs_) {
    if (entry.touchedStep == step) continue;
    if (holds(entry.pair)) {
      entry.touchedStep = step;
    } else {
      ended.push_back(pairKey);
    }
  }
  std::vector<Pair> exits;
  if (ended.empty()) return exits;
  std::sort(ended.begin(), ended.end());
  exits.reserve(ended.size());
  for (std::uint64_t pairKey : ended) {
    auto found = pairs_.find(pairKey);
    exits.push_back(found->second.pair);
    pairs_.erase(found);
  }
  return exits;
}

}  // namespace engine
