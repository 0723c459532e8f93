#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space: `center` and `size` are scaled by the
// transform's lossy scale.
class BoxCollider : public Collider {
 public:
  const vec3& center() const { return center_; }
  void setCenter(const vec3& center);
  const vec3& size() const { return size_; }
  void setSize(const vec3& size);

  OrientedBox worldBox() const override;

 private:
  vec3 center_{0};
  vec3 size_{1};
  // The last box and what it was made from: while the rotation and the scale stay,
  // only its centre follows the position (traffic moves so every step).
  mutable bool boxKept_ = false;
  mutable OrientedBox box_;
  mutable quat boxRotation_;
  mutable vec3 boxScale_;
  mutable vec3 boxOffset_{0};  // the centre's offset from the position
};

}  // namespace engine
