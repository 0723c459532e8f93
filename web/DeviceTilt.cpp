#include "web/DeviceTilt.h"

namespace web {

namespace {
constexpr float kGravity = 9.80665f;
}

engine::vec3 tiltFromDeviceMotion(engine::vec3 includingGravity, int screenAngle) {
  // The reading is the device's push against gravity: gravity is its opposite.
  const engine::vec3 g = includingGravity * (-1.0f / kGravity);
  // The angle is how far the device is turned anticlockwise: turned a quarter, the
  // screen's right is along the device's -y and its up along the device's x.
  switch (((screenAngle % 360) + 360) % 360) {
    case 90:
      return {-g.y, g.x, g.z};
    case 180:
      return {-g.x, -g.y, g.z};
    case 270:
      return {g.y, -g.x, g.z};
    default:
      return g;
  }
}

}  // namespace web
