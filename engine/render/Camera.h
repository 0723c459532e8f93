#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Screen;

// A view of the world: perspective (vertical field of view) or orthographic (half
// height), drawn in depth order, seeing only the layers of its culling mask.
class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;  // degrees, vertical
  float orthographicSize = 5.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  bool clearColor = true;  // false: only depth is cleared (overlays)

  float aspect() const;
  // Through a screen point in pixels (origin bottom-left), from the near plane.
  Ray screenPointToRay(const vec2& screenPoint) const;
  // Pixels (origin bottom-left) and the distance in front of the camera as z.
  vec3 worldToScreenPoint(const vec3& world) const;

  // The screen used for the aspect and the pixel mapping (the runtime's by default).
  static const Screen& screen();
};

}  // namespace engine
