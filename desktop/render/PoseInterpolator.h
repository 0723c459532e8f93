#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace desktop {

// Draws moving bodies between their last two physics steps, so that a display
// faster than the physics rate shows smooth motion and not the same pose twice.
// It keeps the two newest poses of every Rigidbody's object and of every camera (a
// camera that follows a car moves with its steps; drawn from its latest pose, the
// car would shake on screen) and hands out, for any transform under such an
// object, the pose to draw this frame.
class PoseInterpolator {
 public:
  struct Pose {
    engine::vec3 position{0};
    engine::quat rotation{1, 0, 0, 0};
  };

  // Takes the poses when a physics step has run since the last call; then
  // sets where between the two newest poses this frame is drawn (`fraction`, 0..1).
  void capture(const engine::World& world, double fixedTime, double fraction);
  void clear();

  // Where to draw a transform with world pose `pose` this frame: moved with the
  // nearest body or camera above it (or itself), unchanged when there is none.
  Pose drawn(const engine::Transform& transform, const Pose& pose) const;

  std::size_t bodies() const { return bodies_.size(); }

 private:
  struct Body {
    engine::Ref<engine::Component> mover;  // the Rigidbody or Camera
    Pose previous, current;
    engine::vec3 offset{0};         // drawn minus current position
    engine::quat turn{1, 0, 0, 0};  // drawn rotation times the inverse of the current one
    std::uint64_t step = 0;
  };
  const Body* bodyAbove(const engine::Transform& transform) const;

  std::unordered_map<const engine::Transform*, Body> bodies_;
  double lastFixedTime_ = -1;
  std::uint64_t steps_ = 0;
};

}  // namespace desktop
