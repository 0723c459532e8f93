/*
 * Turns collisions into lasting dents by moving mesh vertices. At the start the meshes are chosen
 * and each gets its own copy; a collision is then reduced to its first contact point and a
 * strength of 0..1, and the vertices near that point are pushed, less and less towards the edge of
 * the range. start() has to run first, because it derives the squared range without which no
 * vertex moves.
 */
#include "game/vehicles/CarDamage.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/PortableMath.h"
#include "engine/physics/Collision.h"
#include "game/vehicles/CarController.h"

namespace {

constexpr float cTinyLength = 0.00001f;

// A vector this short has no dependable direction, and dividing by a zero length would spread NaN
// into the vertices.
engine::vec3 normalizedOrZero(const engine::vec3& v) {
  const float length = glm::length(v);
  return length > cTinyLength ? v / length : engine::vec3{0};
}

// Turns `from` towards `to` by the fraction t of the angle between them, and blends
// their lengths: the push can lean from "away from the hit" to "towards the centre".
engine::vec3 slerpDirection(const engine::vec3& from, const engine::vec3& to, float t) {
  if (t <= 0) return from;
  if (t >= 1) return to;
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  // Without two usable directions there is no angle to turn through, so the vectors are blended in
  // a straight line.
  if (fromLength <= cTinyLength || toLength <= cTinyLength) return from + (to - from) * t;
  const engine::vec3 a = from / fromLength;
  const engine::vec3 b = to / toLength;
  // Rounding can take the dot product of two unit vectors slightly past 1, where the arc cosine is
  // undefined.
  const float angle = engine::math::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  const float length = fromLength + (toLength - fromLength) * t;
  // Almost parallel vectors give a cross product too short to serve as an axis; the direction
  // hardly changes, so only the length is blended.
  if (angle < 1e-4f) return a * length;
  engine::vec3 axis = glm::cross(a, b);
  if (glm::length(axis) <= cTinyLength) {
    // Opposite directions: any perpendicular will do.
    axis = glm::cross(a, std::fabs(a.y) < 0.9f ? engine::kUp : engine::kRight);
  }
  return engine::angleAxis(glm::degrees(angle * t), glm::normalize(axis)) * a * length;
}

}  // namespace

void CarDamage::start() {
  if (!optionalMeshList.empty()) {
    meshfilters = optionalMeshList;
  } else {
    meshfilters.clear();
    for (engine::MeshRenderer* renderer : gameObject().getComponentsInChildren<engine::MeshRenderer>(true)) {
      meshfilters.emplace_back(renderer);
    }
  }
  // Dents edit vertices: a mesh shared with another car would dent that car too.
  for (auto& filter : meshfilters) {
    if (filter && filter->mesh) filter->mesh = std::make_shared<engine::Mesh>(*filter->mesh);
  }
  // Squared once so that the vertex loop can compare squared distances; changing demolutionRange
  // later has no effect until start() runs again.
  sqrDemRange = demolutionRange * demolutionRange;
  _initialized = true;
}

void CarDamage::onCollisionEnter(const engine::Collision& collision) {
  if (!_initialized || collision.contacts.empty()) return;
  const engine::vec3 relativeVelocity = collision.relativeVelocity;
  const engine::vec3 point = collision.contacts.front().point;
  const engine::vec3 carPosition = transform().position();

  // A front hit is judged on world axes: the contact lies further along z than the car's position
  // and above height 0.
  if (point.z > carPosition.z && point.y > 0 && _Car) _Car->LightCrash = true;

  const engine::vec3 towardsCar = normalizedOrZero(carPosition - point);
  const engine::vec3 normal = collision.contacts.front().normal;
  OnMeshForce(point, impactStrength(relativeVelocity, normal, towardsCar));
}

float CarDamage::impactStrength(const engine::vec3& relativeVelocity, const engine::vec3& normal,
                                const engine::vec3& towardsCar) const {
  const engine::vec3 weighted{relativeVelocity.x, relativeVelocity.y * YforceDamp, relativeVelocity.z};
  // Only the speed's size counts, not its direction. A level 25 units per second with the normal
  // pointing straight at the car gives 25 * 1 / 50 = 0.5; a normal pointing away from the car
  // gives a negative product, which becomes 0.
  return std::clamp(glm::length(weighted) * glm::dot(normal, towardsCar) / maxCollisionStrength, 0.0f, 1.0f);
}

void CarDamage::OnMeshForce(const engine::vec3& originPos, float force) {
  // Also keeps the fall-off below from dividing by zero.
  if (sqrDemRange <= 0) return;
  const engine::vec3 carPosition = transform().position();
  const engine::vec3 carScale = transform().localScale();
  const engine::quat toCar = glm::inverse(transform().rotation());
  const float push = std::clamp(force, 0.0f, 1.0f) * maxMoveDelta;

  for (auto& filter : meshfilters) {
    engine::MeshRenderer* renderer = filter.get();
    if (!renderer || !renderer->mesh) continue;
    const engine::vec3 meshPosition = renderer->transform().position();
    const engine::quat meshRotation = renderer->transform().rotation();
    // Edits a copy and stores it only if a vertex moved, so meshes out of reach are not marked as
    // changed.
    std::vector<engine::vec3> vertices = renderer->mesh->vertices;
    bool moved = false;
    for (engine::vec3& v : vertices) {
      const engine::vec3 world = meshPosition + meshRotation * (v * carScale);
      const engine::vec3 fromImpact = world - originPos;
      const float q = glm::dot(fromImpact, fromImpact);
      if (q >= sqrDemRange) continue;
      // Height is left out, so the pull towards the centre is horizontal.
      const engine::vec3 towardsCentre{carPosition.x - world.x, 0, carPosition.z - world.z};
      // Only the direction is kept, as the distance already acts through the fall-off. A vertex
      // exactly at the impact has no direction away from it and stays put when
      // impactDirManipulator is 0.
      const engine::vec3 direction = normalizedOrZero(slerpDirection(fromImpact, towardsCentre, impactDirManipulator));
      // With a range of 0.5, a vertex 0.25 away has q = 0.0625 against 0.25 and gets 1 - 0.25 =
      // 0.75 of the push.
      const float fallOff = 1 - std::min(q / sqrDemRange, 1.0f);
      // The push was worked out in world space, so it is turned back by the car's rotation before
      // it is added to the local vertex.
      v += toCar * (direction * (push * fallOff));
      moved = true;
    }
    if (!moved) continue;
    renderer->mesh->vertices = std::move(vertices);
    renderer->mesh->markChanged();
  }
}
