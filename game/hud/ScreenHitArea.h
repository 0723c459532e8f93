#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The touchable rectangle of an on-screen control: `size` in the object's own x/y
// plane, centred on it and scaled with it. Screens hit-test touches against these,
// so that what a finger meets is decided by the control layout alone.
class ScreenHitArea : public engine::Component {
 public:
  engine::vec2 size{1, 1};

  // The object of the nearest active area on one of the mask's layers that the ray
  // meets within `length`; none when it meets nothing.
  static engine::GameObject* firstHit(const engine::Ray& ray, float length, std::uint32_t layerMask);

  // Where the ray meets this area, as a distance along it; negative when it misses.
  float hitDistance(const engine::Ray& ray) const;
};
