/*
 * Enters the collider in the physics world while it is enabled and passes on changes of its shape.
 * The world sets and clears `world_`, so a null one means there is nobody to tell.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::onEnable() { physics().addCollider(*this); }

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::shapeChanged() {
  // Counted even outside the simulation, so a box cached from an older shape can be told apart
  // later.
  ++shapeVersion_;
  if (world_) world_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_) return body_;
  return gameObject().getComponentInParent<Rigidbody>();
}

}  // namespace engine
