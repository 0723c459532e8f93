/*
 * Turns one physics report into handler calls, first for side A and then for side B. Each side
 * gathers its listening components into a list, builds the collision data from its own point of
 * view if the report is a collision, and then calls them one by one. Both colliders are checked
 * again before each call, since a handler can take either out of the simulation.
 */
#include "engine/physics/ReportDelivery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
bool inSimulation(const Ref<Collider>& collider) {
  const Collider* live = collider.get();
  return live && live->inSimulation();
}
}  // namespace

void ReportDelivery::deliver(const PhysicsReport& report, const std::vector<PhysicsReport::Contact>& contacts) {
  deliverSide(report, contacts, true);
  deliverSide(report, contacts, false);
}

void ReportDelivery::deliverSide(const PhysicsReport& report, const std::vector<PhysicsReport::Contact>& contacts,
                                 bool sideA) {
  const Ref<Collider>& selfRef = sideA ? report.a : report.b;
  const Ref<Collider>& otherRef = sideA ? report.b : report.a;
  // Because this runs anew for side B, a removal made by one of A's handlers also keeps B from
  // being told.
  if (!inSimulation(selfRef) || !inSimulation(otherRef)) return;
  Collider& self = *selfRef.get();
  Collider& other = *otherRef.get();
  const bool trigger =
      report.kind == PhysicsReport::Kind::TriggerEnter || report.kind == PhysicsReport::Kind::TriggerExit;
  const std::uint8_t hook = trigger ? kHookTrigger : kHookCollision;

  // The second slot stays null when the body sits on the collider's own object; otherwise its
  // components would be called twice.
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != targets[0]) {
    targets[1] = &body->gameObject();
  }
  // Taken before the first call: handlers may add components.
  std::vector<Component*> calls;
  for (GameObject* target : targets) {
    if (!target) continue;
    for (const auto& component : target->components()) {
      if (component->alive() && (component->hookBits() & hook)) calls.push_back(component.get());
    }
  }
  if (calls.empty()) return;

  Collision collision;
  if (!trigger) {
    collision.other_ = otherRef;
    collision.otherBody_ = Ref<Rigidbody>(other.attachedRigidbody());
    // Stored as side A sees it, so B gets it negated: (0, -3, 0) for A reaches B as (0, 3, 0). The
    // contact normals flip the same way.
    collision.relativeVelocity = sideA ? report.relativeVelocity : -report.relativeVelocity;
    collision.contacts.reserve(report.contactCount);
    for (std::uint32_t i = 0; i < report.contactCount; ++i) {
      const PhysicsReport::Contact& contact = contacts[report.firstContact + i];
      collision.contacts.push_back(
          ContactPoint{contact.point, sideA ? contact.normal : -contact.normal, contact.separation, selfRef, otherRef});
    }
  }
  for (Component* component : calls) {
    if (!inSimulation(selfRef) || !inSimulation(otherRef)) return;
    if (!component->alive()) continue;
    switch (report.kind) {
      case PhysicsReport::Kind::CollisionEnter: component->onCollisionEnter(collision); break;
      case PhysicsReport::Kind::CollisionStay: component->onCollisionStay(collision); break;
      case PhysicsReport::Kind::CollisionExit: component->onCollisionExit(collision); break;
      case PhysicsReport::Kind::TriggerEnter: component->onTriggerEnter(other); break;
      case PhysicsReport::Kind::TriggerExit: component->onTriggerExit(other); break;
    }
  }
}

}  // namespace engine
