#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

// How every screen reads its buttons: a touch counts when it ends, and the name of the
// object that a ray from the camera named "GUI Camera" through the touch point meets
// first says which button it pressed. While a dialog is shown only its own objects take
// touches.
class GuiTouch {
 public:
  GuiTouch() = delete;

  // The names hit through every camera named "GUI Camera" (in the engine's order) at
  // this screen point; several such cameras each add their hit.
  static std::vector<std::string> namesAt(const engine::vec2& point, float length,
                                          std::uint32_t layerMask = engine::kDefaultRaycastLayers);
  // The same for every touch that ended this frame, in the order of the touches.
  static std::vector<std::string> endedTouchNames(float length,
                                                  std::uint32_t layerMask = engine::kDefaultRaycastLayers);
  // The object one camera's ray meets first, or none; while a dialog (FocusDialog) is
  // shown, none unless it is the dialog's own.
  static engine::GameObject* objectAt(const engine::Camera& camera, const engine::vec2& point, float length,
                                      std::uint32_t layerMask);
  // The last camera named "GUI Camera", or none.
  static engine::Camera* guiCamera();
};
