#include "game/screens/ScreenAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/common/GuiTouch.h"
#include "game/common/ScreenPlacement.h"

namespace {
float parentScaleX(const engine::Transform& transform) {
  const engine::Transform* parent = transform.parent();
  const float scale = parent ? parent->lossyScale().x : 1.0f;
  return scale > 0 ? scale : 1.0f;
}
}  // namespace

void ScreenAnchor::start() {
  _camera = GuiTouch::guiCamera();
  _originalScale = transform().localScale();
  place();
}

void ScreenAnchor::update() {
  const engine::Screen& screen = engine::screen();
  if (screen.width != _width || screen.height != _height || parentScaleX(transform()) != _parentScale) place();
}

void ScreenAnchor::place() {
  const engine::Screen& screen = engine::screen();
  _width = screen.width;
  _height = screen.height;
  _parentScale = parentScaleX(transform());
  if (!_camera || !_camera->orthographic) return;

  const float halfHeight = _camera->orthographicSize;
  const float halfWidth = halfHeight * _camera->aspect();
  const ScreenPlacement placed = placeOnScreen(anchor, offset, {halfWidth, halfHeight}, referenceHalfWidth);
  const engine::Transform& view = _camera->transform();
  const engine::vec3 target = view.position() + view.right() * placed.position.x + view.up() * placed.position.y;
  engine::Transform& self = transform();
  const engine::Transform* parent = self.parent();
  engine::vec3 local = parent ? parent->inverseTransformPoint(target) : target;
  local.z = self.localPosition().z;
  self.setLocalPosition(local);
  // The parents' screen scale stretches across only: undone here, so that text and
  // buttons keep their shape in every window shape.
  self.setLocalScale(_originalScale * engine::vec3{placed.shrink / _parentScale, placed.shrink, 1});
}
