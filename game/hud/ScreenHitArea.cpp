/*
 * Finds which on-screen rectangle a ray meets first. hitDistance() intersects the ray with one
 * rectangle's plane and checks the bounds; firstHit() runs it over the enabled areas on the wanted
 * layers and keeps the nearest.
 */
#include "game/hud/ScreenHitArea.h"

#include <cmath>

#include "engine/core/Runtime.h"

float ScreenHitArea::hitDistance(const engine::Ray& ray) const {
  const engine::Transform& t = transform();
  const engine::vec3 normal = t.forward();
  const float facing = glm::dot(ray.direction, normal);
  // A ray almost parallel to the plane would make the division below blow up, so it counts as a
  // miss.
  if (std::fabs(facing) < 1e-6f) return -1;
  const float distance = glm::dot(t.position() - ray.origin, normal) / facing;
  if (distance < 0) return -1;
  // Only the rotation is undone, so local stays in world units and the scale goes into the half
  // sizes: size 2 at scale 3 reaches 3 to each side.
  const engine::vec3 local = glm::inverse(t.rotation()) * (ray.at(distance) - t.position());
  const engine::vec3 scale = t.lossyScale();
  const float halfWidth = 0.5f * size.x * std::fabs(scale.x);
  const float halfHeight = 0.5f * size.y * std::fabs(scale.y);
  if (std::fabs(local.x) > halfWidth || std::fabs(local.y) > halfHeight) return -1;
  return distance;
}

engine::GameObject* ScreenHitArea::firstHit(const engine::Ray& ray, float length, std::uint32_t layerMask) {
  engine::GameObject* nearest = nullptr;
  float nearestDistance = length;
  for (ScreenHitArea* area : engine::world().findObjectsOfType<ScreenHitArea>()) {
    if (!area->enabled() || (layerMask & (1u << area->gameObject().layer())) == 0) continue;
    const float distance = area->hitDistance(ray);
    // Starting from length, the bound shrinks with each hit; at equal distances the later area
    // wins.
    if (distance >= 0 && distance <= nearestDistance) {
      nearest = &area->gameObject();
      nearestDistance = distance;
    }
  }
  return nearest;
}
