#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Stand-in until the Bullet layer lands in this folder.
struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
void PhysicsWorld::deliverReports() {}

}  // namespace engine
