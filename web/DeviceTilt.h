#pragma once

#include "engine/core/Math.h"

namespace web {

// The browser's devicemotion reading (acceleration including gravity, m/s², the
// device's axes: x to the right of its natural portrait screen, y up it, z out of it)
// as the engine's acceleration: in g, along the axes of the screen as it is turned
// now (`screenAngle`: screen.orientation.angle, 0, 90, 180 or 270), pointing where
// gravity pulls, so a device lying face up reads (0, 0, -1).
engine::vec3 tiltFromDeviceMotion(engine::vec3 includingGravity, int screenAngle);

}  // namespace web
