#pragma once

#include <cstddef>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// What one wheel's ground probe may meet: the collider slots whose rooms in the
// physics world's tree met `room` when they were gathered, and how many changes of
// that tree the list has seen. Kept by the wheel, filled by the physics world.
struct GroundCandidates {
  std::vector<int> slots;
  Bounds room{vec3(1), vec3(-1)};  // empty: nothing gathered yet
  std::size_t seenChanges = 0;
};

}  // namespace engine
