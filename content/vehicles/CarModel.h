#pragma once

#include <array>

#include "content/vehicles/CarData.h"
#include "engine/core/World.h"

namespace content {

// A car to be looked at, not driven: its look in one paint, with wheels, shadow and
// lamps, and nothing of a car in a run (no collider, body, sound or controller), so it
// can stand in a world of the front end's own.
struct CarModel {
  engine::GameObject* root = nullptr;
  std::array<engine::GameObject*, 4> wheels{};  // front left, front right, rear left, rear right
  float wheelRadius = 0;
};

// With `lit` the head lamps shine on the road ahead and the tail lamps glow on it.
CarModel buildCarModel(engine::World& world, const CarRecord& record, int paint, bool lit);

}  // namespace content
