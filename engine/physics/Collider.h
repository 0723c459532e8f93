#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes that take part in the simulation, the ray casts and the
// collision and trigger reports. A collider on an object with no rigid body above
// it is moved by its transform; one under a rigid body moves with that body.
// Enabled and on an active object, it is in the simulation; otherwise it is not.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  // A trigger reports overlaps and is met by ray casts, but nothing bumps into it.
  void setIsTrigger(bool trigger);

  // World-space bounds, current with the transform.
  Bounds bounds() const { return worldBox().bounds(); }
  // The rigid body that moves this collider: the nearest one on this object or an
  // ancestor; nullptr for a script-moved collider.
  Rigidbody* attachedRigidbody() const;
  // The collider's solid in world space, current with the transform.
  virtual OrientedBox worldBox() const = 0;
  // Enabled, on an active object, and so in the simulation, the queries and the reports.
  bool inSimulation() const { return world_ != nullptr; }
  // Changes whenever the local shape does: with the transform's version, it tells
  // whether the world box can have changed.
  std::uint64_t shapeVersion() const { return shapeVersion_; }

  void onEnable() override;
  void onDisable() override;

 protected:
  // Subclasses call this when their local shape changes.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;  // set while registered
  int slot_ = -1;
  Rigidbody* body_ = nullptr;  // kept by the world while registered
  std::uint64_t shapeVersion_ = 0;
};

}  // namespace engine
