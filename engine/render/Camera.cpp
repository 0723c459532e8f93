/*
 * Converts between screen pixels and world space for both projections. Each direction goes through
 * normalised coordinates, where -1 to 1 spans the screen, and through camera space, where z points
 * forward. The screen size is read anew on each call, so results follow a resize.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/PortableMath.h"

namespace engine {

const Screen& Camera::screen() { return Runtime::current().screen(); }

float Camera::aspect() const {
  const Screen& s = screen();
  // A screen without height gives a square aspect instead of a division by zero.
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Ray Camera::screenPointToRay(const vec2& screenPoint) const {
  const Screen& s = screen();
  const float nx = s.width > 0 ? 2.0f * screenPoint.x / static_cast<float>(s.width) - 1.0f : 0.0f;
  const float ny = s.height > 0 ? 2.0f * screenPoint.y / static_cast<float>(s.height) - 1.0f : 0.0f;
  const Transform& t = transform();
  Ray ray;
  if (orthographic) {
    const vec3 local{nx * orthographicSize * aspect(), ny * orthographicSize, nearClip};
    ray.origin = t.position() + t.rotation() * local;
    ray.direction = t.forward();
  } else {
    const float halfHeight = math::tan(glm::radians(fieldOfView) * 0.5f);
    const vec3 local = glm::normalize(vec3{nx * halfHeight * aspect(), ny * halfHeight, 1.0f});
    ray.direction = t.rotation() * local;
    // The direction has unit length, so reaching the near plane takes nearClip / local.z along it.
    // With a 60 degree view, the top centre has local.z 0.866, and a near clip of 0.3 becomes
    // 0.346.
    ray.origin = t.position() + ray.direction * (nearClip / local.z);
  }
  return ray;
}

vec3 Camera::worldToScreenPoint(const vec3& world) const {
  const Screen& s = screen();
  const Transform& t = transform();
  const vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  float nx, ny;
  if (orthographic) {
    nx = local.x / (orthographicSize * aspect());
    ny = local.y / orthographicSize;
  } else {
    const float halfHeight = math::tan(glm::radians(fieldOfView) * 0.5f);
    // Keeps the divisions finite for points level with the camera. Points behind it keep their
    // negative z, which mirrors their x and y; the returned z is the unclamped one, so its sign
    // tells callers which side the point is on.
    const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    nx = local.x / (z * halfHeight * aspect());
    ny = local.y / (z * halfHeight);
  }
  return {(nx + 1.0f) * 0.5f * static_cast<float>(s.width), (ny + 1.0f) * 0.5f * static_cast<float>(s.height), local.z};
}

}  // namespace engine
