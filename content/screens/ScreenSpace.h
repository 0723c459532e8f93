#pragma once

#include "engine/core/Math.h"

namespace content {

// The in-run screens live on their own layer, in the view of the orthographic
// "GUI Camera" far below the road, so that no world ray ever meets a control.
inline constexpr int kScreenLayer = 5;
inline const engine::vec3 kScreenCameraPosition{0, -1000, 0};
// How far in front of that camera the screens are laid out: within the 10 units a
// touch's first ray reaches.
inline constexpr float kScreenDistance = 5;
inline const engine::vec3 kScreenPlane = kScreenCameraPosition + engine::vec3{0, 0, kScreenDistance};

}  // namespace content
