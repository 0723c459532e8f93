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
};

}  // namespace engine
