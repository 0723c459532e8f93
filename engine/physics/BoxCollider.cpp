/*
 * Keeps the last world box and rebuilds it only after a change of centre, size, rotation or scale;
 * a change of position just moves its centre.
 */
#include "engine/physics/BoxCollider.h"

#include <cstring>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::setCenter(const vec3& center) {
  center_ = center;
  // worldBox() compares rotation and scale only, so a new centre or size has to drop the kept box
  // here.
  boxKept_ = false;
  shapeChanged();
}

void BoxCollider::setSize(const vec3& size) {
  size_ = size;
  boxKept_ = false;
  shapeChanged();
}

OrientedBox BoxCollider::worldBox() const {
  const Transform& frame = transform();
  const quat& rotation = frame.rotation();
  const vec3& scale = frame.lossyScale();
  // Bit for bit, so that the box is the very one fromTransform() would make.
  if (!boxKept_ || std::memcmp(&rotation, &boxRotation_, sizeof rotation) != 0 ||
      std::memcmp(&scale, &boxScale_, sizeof scale) != 0) {
    box_ = OrientedBox::fromTransform(frame, center_, size_);
    boxRotation_ = rotation;
    boxScale_ = scale;
    boxOffset_ = rotation * (scale * center_);
    boxKept_ = true;
  }
  box_.center = frame.position() + boxOffset_;
  return box_;
}

}  // namespace engine
