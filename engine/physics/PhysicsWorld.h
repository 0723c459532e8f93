#pragma once

#include <memory>

namespace engine {

// The simulation behind rigid bodies, colliders, wheel colliders, ray casts and the
// collision and trigger reports. Owned by the Runtime; one step per fixed step.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: script-moved colliders follow their transforms, the simulation
  // advances, bodies write their poses back, contacts and overlaps are collected.
  void step(float dt);
  // Hands the reports collected in the last step to the components of both objects.
  void deliverReports();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
