#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace content {

// The orthographic "GUI Camera" far below the road that every screen is seen through,
// 2 x halfHeight units high. With a background it paints the screen behind the
// buttons; without one it draws over a world camera.
engine::Camera& addScreenCamera(float halfHeight, const std::optional<engine::vec4>& background);

}  // namespace content
