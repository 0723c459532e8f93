/*
 * Creates the camera the screens are seen through and sets it to draw the screen layer alone,
 * clearing first only when a background colour is given.
 */
#include "content/screens/ScreenCamera.h"

#include "content/screens/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "game/common/ObjectNames.h"

namespace content {

engine::Camera& addScreenCamera(float halfHeight, const std::optional<engine::vec4>& background) {
  engine::GameObject& object = engine::world().createObject(ObjectNames::GUICamera);
  object.transform().setPosition(kScreenCameraPosition);
  auto& camera = object.addComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = halfHeight;
  camera.nearClip = 0.1f;
  camera.farClip = 50;
  camera.depth = 1;
  camera.clearColor = background.has_value();
  if (background) camera.backgroundColor = *background;
  // One bit per layer: 1 << 5 = 32 shows layer 5 and nothing else.
  camera.cullingMask = 1u << kScreenLayer;
  return camera;
}

}  // namespace content
