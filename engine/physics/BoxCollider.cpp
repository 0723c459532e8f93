#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::setCenter(const vec3& center) {
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(const vec3& size) {
  size_ = size;
  shapeChanged();
}

OrientedBox BoxCollider::worldBox() const { return OrientedBox::fromTransform(transform(), center_, size_); }

}  // namespace engine
