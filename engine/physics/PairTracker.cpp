/*
 * Keeps the touching pairs in a dense array, with a hash map from pair key to array index that
 * must change along with it.
 */
#include "engine/physics/PairTracker.h"

#include <utility>

namespace engine {

bool PairTracker::touch(std::uint64_t step, std::uint32_t serialA, int slotA, std::uint32_t serialB, int slotB) {
  // Smaller serial first, so that (7, 3) and (3, 7) share one key; the slots follow their serials.
  if (serialB < serialA) {
    std::swap(serialA, serialB);
    std::swap(slotA, slotB);
  }
  auto [found, inserted] = positions_.try_emplace(key(serialA, serialB), entries_.size());
  if (inserted) {
    entries_.push_back(Entry{Pair{serialA, serialB, slotA, slotB}, step});
  } else {
    entries_[found->second].touchedStep = step;
  }
  return inserted;
}

void PairTracker::erase(std::size_t position) {
  positions_.erase(key(entries_[position].pair));
  // The last entry fills the gap, so its index in the map is corrected as well.
  if (position + 1 != entries_.size()) {
    entries_[position] = entries_.back();
    positions_[key(entries_[position].pair)] = position;
  }
  entries_.pop_back();
}

void PairTracker::forget(std::uint32_t serial) {
  for (std::size_t i = 0; i < entries_.size();) {
    const Pair& pair = entries_[i].pair;
    if (pair.serialA == serial || pair.serialB == serial) {
      erase(i);
    } else {
      ++i;
    }
  }
}

}  // namespace engine
