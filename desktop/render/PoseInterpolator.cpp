/*
 * Keeps two poses for each moving body and blends them for the frame being drawn. capture takes
 * new poses only when the physics time has changed, but works out the offset and turn of the
 * bodies on every call, since the fraction moves on between steps. drawn then applies those of the
 * nearest body above a transform, so capture must run first in a frame.
 */
#include "desktop/render/PoseInterpolator.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace desktop {

namespace {
// Farther than this in one step is a jump (a respawn, a revive), never drawn as motion.
constexpr float kLongestStep = 3.0f;
}  // namespace

void PoseInterpolator::capture(const engine::World& world, double fixedTime, double fraction) {
  const bool stepped = fixedTime != lastFixedTime_;
  lastFixedTime_ = fixedTime;
  if (stepped) {
    ++steps_;
    world.forEachLiveComponent([&](engine::Component& component) {
      if (!dynamic_cast<engine::Rigidbody*>(&component) && !dynamic_cast<engine::Camera*>(&component)) return;
      const engine::Transform& t = component.transform();
      const Pose now{t.position(), t.rotation()};
      auto [at, added] = bodies_.try_emplace(&t);
      Body& body = at->second;
      // One object with a body and a camera is taken once a step.
      if (!added && body.step == steps_ && body.mover.get()) return;
      // Without a pose from the step just before there is nothing to blend from, so both poses
      // become the new one and the body is drawn without motion.
      const bool fresh = added || body.mover.get() == nullptr || body.step + 1 != steps_;
      body.mover = &component;
      body.previous = fresh || glm::length(now.position - body.current.position) > kLongestStep ? now : body.current;
      body.current = now;
      body.step = steps_;
    });
    // Bodies not seen in this step go, so the address of a destroyed transform does not stay
    // behind as a key.
    std::erase_if(bodies_, [&](const auto& entry) { return entry.second.step != steps_; });
  }
  const float f = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  for (auto& [transform, body] : bodies_) {
    const engine::vec3 position = glm::mix(body.previous.position, body.current.position, f);
    const engine::quat rotation = glm::slerp(body.previous.rotation, body.current.rotation, f);
    body.offset = position - body.current.position;
    body.turn = rotation * glm::inverse(body.current.rotation);
  }
}

void PoseInterpolator::clear() {
  bodies_.clear();
  // Makes the next capture count as a step at any time from 0 on.
  lastFixedTime_ = -1;
}

const PoseInterpolator::Body* PoseInterpolator::bodyAbove(const engine::Transform& transform) const {
  for (const engine::Transform* t = &transform; t; t = t->parent()) {
    const auto at = bodies_.find(t);
    if (at != bodies_.end() && at->second.mover) return &at->second;
  }
  return nullptr;
}

PoseInterpolator::Pose PoseInterpolator::drawn(const engine::Transform& transform, const Pose& pose) const {
  if (bodies_.empty()) return pose;
  const Body* body = bodyAbove(transform);
  if (!body) return pose;
  const engine::vec3& pivot = body->current.position;
  // The pose turns about the body's own position, so a part far from that pivot swings along with
  // it and stays attached.
  return {pivot + body->offset + body->turn * (pose.position - pivot), body->turn * pose.rotation};
}

}  // namespace desktop
