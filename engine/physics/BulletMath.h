/*
 * Converts vectors, rotations and rigid transforms between the engine's maths types and Bullet's,
 * component by component and without scale.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

namespace engine {

inline btVector3 toBullet(const vec3& v) { return {v.x, v.y, v.z}; }
inline vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet takes w last, while the engine's constructor takes it first.
inline btQuaternion toBullet(const quat& q) { return {q.x, q.y, q.z, q.w}; }
inline quat fromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBullet(const quat& rotation, const vec3& origin) {
  return btTransform(toBullet(rotation), toBullet(origin));
}

}  // namespace engine
