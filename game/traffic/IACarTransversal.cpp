/*
 * Shuttles a car along x, turning it at two limits, until a traffic car or the player's car hits
 * it. Each update looks ahead with a ray, gives ground if a car is found, and then turns or
 * advances. The first such collision sets choco, which stops the turning and advancing from then
 * on, and makes sure the object has a rigidbody.
 */
#include "game/traffic/IACarTransversal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/ObjectNames.h"
#include "game/traffic/RoadUsers.h"

namespace {
// The turn at each end also moves the car to the other carriageway of its cross road.
const engine::vec3 kShiftAtMin{5, 0, -4.5f};
// The 5 in x brings the car back inside the limit it has passed, from 60.2 to 55.2 under an
// unrotated, unscaled parent; without it the turn could repeat next frame.
const engine::vec3 kShiftAtMax{-5, 0, 4.5f};
constexpr float kSensorHeight = 0.5f;
constexpr float kSensorMargin = 18;
}  // namespace

void IACarTransversal::awake() { _forward = false; }

void IACarTransversal::update() {
  const float dt = engine::time().deltaTime();
  engine::Transform& t = transform();
  // While the car still shuttles, this adds to the advance below: -10 and +15 leave 5 units per
  // second.
  if (detectForwardCars()) t.translate({0, 0, -kBackOff * dt});
  if (choco) return;
  const float x = t.position().x;
  if (x < kMinX) {
    // _forward only aims the ray, while movement follows the rotation, so the two have to change
    // together.
    _forward = true;
    t.rotate({0, 180, 0});
    t.setLocalPosition(t.localPosition() + kShiftAtMin);
  }
  if (x > kMaxX) {
    _forward = false;
    t.rotate({0, 180, 0});
    t.setLocalPosition(t.localPosition() + kShiftAtMax);
    return;
  }
  t.translate({0, 0, kSpeed * dt});
}

bool IACarTransversal::detectForwardCars() {
  const engine::vec3 p = transform().position();
  const engine::BoxCollider* box = getComponent<engine::BoxCollider>();
  const float length = (box ? box->size().z : 0) + kSensorMargin;
  const engine::vec3 origin{p.x, kSensorHeight, p.z};
  const engine::vec3 direction{_forward ? 1.0f : -1.0f, 0, 0};
  // The crossing is mostly empty: the ray is cast only when a car is near it.
  constexpr std::uint8_t kCounted = RoadUsers::kTrafficCar | RoadUsers::kPlayerCar;
  // This is only a first filter, with the same layers as the cast; the ray itself decides. Passing
  // the own transform keeps this car from counting as its own neighbour.
  if (!RoadUsers::current().anyNear(RoadUsers::alongRay(origin, direction, length), kCounted, engine::kAllLayers,
                                    transform()))
    return false;
  engine::physics().raycastAll(origin, direction, _hits, length, engine::kAllLayers);
  for (const engine::RaycastHit& hit : _hits) {
    const engine::Collider* collider = hit.collider();
    if (!collider) continue;
    const engine::GameObject& other = collider->gameObject();
    // The ray starts at the car's own position, so its own collider may be among the hits.
    if (&other == &gameObject()) continue;
    if (other.compareTag(ObjectTags::IACar) || other.compareTag(ObjectTags::PlayerCar)) return true;
  }
  return false;
}

void IACarTransversal::onCollisionEnter(const engine::Collision& collision) {
  if (choco) return;
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  const bool player = other->compareTag(ObjectTags::PlayerCar);
  if (!player && !other->compareTag(ObjectTags::IACar)) return;
  choco = true;
  engine::Rigidbody* body = getComponent<engine::Rigidbody>();
  if (!body) {
    body = &gameObject().addComponent<engine::Rigidbody>();
    body->setMass(kHitMass);
  }
  if (player) {
    const engine::Rigidbody* playerBody = other->getComponent<engine::Rigidbody>();
    const float p = playerBody ? playerBody->velocity().z : 0;
    // The throw is twice the player's z speed, both upwards and ahead: 20 gives {0, 40, 40}.
    body->setVelocity({0, 2 * p, 2 * p});
  }
}
