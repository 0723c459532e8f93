/*
 * Turns one physics report into handler calls, serving side a completely before side b. Each side
 * gets the report from its own point of view: self and other swap, and for side b the relative
 * velocity and contact normals are negated. A pass gathers its listeners, builds the collision
 * data once, then makes the calls, checking again before each one because handlers can change the
 * simulation.
 */
#include "engine/physics/ReportDelivery.h"

#include <iterator>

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
  // Checked per side, since handlers run for side a may already have removed a collider before
  // side b's turn.
  if (!inSimulation(selfRef) || !inSimulation(otherRef)) return;
  Collider& self = *selfRef.get();
  Collider& other = *otherRef.get();
  const bool trigger =
      report.kind == PhysicsReport::Kind::TriggerEnter || report.kind == PhysicsReport::Kind::TriggerExit;
  // Enter, stay and exit share one bit, so the filter below tells only triggers from collisions.
  const std::uint8_t hook = trigger ? kHookTrigger : kHookCollision;

  GameObject* targets[2] = {&self.gameObject(), nullptr};
  // A body on the collider's own object is skipped, or its components would be listed and called
  // twice.
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != targets[0]) {
    targets[1] = &body->gameObject();
  }
  // Taken before the first call: handlers may add components. A handful listen at most,
  // kept on the stack: a report every step allocates nothing for them.
  Component* few[8];
  std::size_t listening = 0;
  std::vector<Component*> more;
  for (GameObject* target : targets) {
    if (!target) continue;
    for (const auto& component : target->components()) {
      if (!component->alive() || !(component->hookBits() & hook)) continue;
      if (listening < std::size(few)) {
        few[listening] = component.get();
      } else {
        more.push_back(component.get());
      }
      ++listening;
    }
  }
  if (listening == 0) return;

  Collision collision;
  if (!trigger) {
    collision.other_ = otherRef;
    collision.otherBody_ = Ref<Rigidbody>(other.attachedRigidbody());
    collision.relativeVelocity = sideA ? report.relativeVelocity : -report.relativeVelocity;
    collision.contacts.reserve(report.contactCount);
    for (std::uint32_t i = 0; i < report.contactCount; ++i) {
      // The contacts of all reports share one array: firstContact 12 with contactCount 3 reads
      // entries 12 to 14.
      const PhysicsReport::Contact& contact = contacts[report.firstContact + i];
      collision.contacts.push_back(
          ContactPoint{contact.point, sideA ? contact.normal : -contact.normal, contact.separation, selfRef, otherRef});
    }
  }
  for (std::size_t i = 0; i < listening; ++i) {
    // Listeners past the eighth spill over: index 9 reads more[1].
    Component* component = i < std::size(few) ? few[i] : more[i - std::size(few)];
    // This also keeps the reference `other` valid for the trigger calls below.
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
