#include "engine/physics/PairTracker.h"

#include <utility>

namespace engine {

bool PairTracker::touch(std::uint64_t step, std::uint32_t serialA, int slotA, std::uint32_t serialB, int slotB) {
  if (serialB < serialA) {
    std::swap(serialA, serialB);
    std::swap(slotA, slotB);
  }
  auto [found, inserted] = pairs_.try_emplace(key(serialA, serialB));
  found->second.touchedStep = step;
  if (inserted) found->second.pair = Pair{serialA, serialB, slotA, slotB};
  return inserted;
}

void PairTracker::forget(std::uint32_t serial) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.pair.serialA == serial || it->second.pair.serialB == serial) {
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
