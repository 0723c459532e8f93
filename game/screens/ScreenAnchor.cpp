#include "game/screens/ScreenAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"
#include "game/common/GuiTouch.h"
#include "game/common/ScreenPlacement.h"

namespace {
float parentScaleX(const engine::Transform& transform) {
  const engine::Transform* parent = transform.parent();
  const float scale = parent ? parent->lossyScale().x : 1.0f;
  return scale > 0 ? scale : 1.0f;
}

// A line of the screens' font is about this many line heights wide per character.
constexpr float kCharacterWidth = 0.6f;

// How far across from the group's middle what `node` holds reaches (`x` and `scale`:
// the node's place and size across in the group's units). Anything as wide as the
// whole reference screen is a veil or a backdrop, meant to run past the edges.
void reachAcross(const engine::Transform& node, float x, float scale, float wholeWidth, float& reach) {
  const auto extend = [&](float from, float to) {
    if (to - from >= wholeWidth) return;
    reach = std::max({reach, std::fabs(from), std::fabs(to)});
  };
  const engine::GameObject& object = node.gameObject();
  if (const auto* sprite = object.getComponent<engine::SpriteRenderer>())
    extend(x - sprite->size.x * scale / 2, x + sprite->size.x * scale / 2);
  if (const auto* box = object.getComponent<engine::BoxCollider>()) {
    const float middle = x + box->center().x * scale;
    extend(middle - box->size().x * scale / 2, middle + box->size().x * scale / 2);
  }
  if (const auto* text = object.getComponent<engine::TextMesh>()) {
    const float width = kCharacterWidth * text->characterSize * static_cast<float>(text->text.size()) * scale;
    switch (text->anchor) {
      case engine::TextAnchor::UpperLeft:
      case engine::TextAnchor::MiddleLeft:
      case engine::TextAnchor::LowerLeft: extend(x, x + width); break;
      case engine::TextAnchor::UpperRight:
      case engine::TextAnchor::MiddleRight:
      case engine::TextAnchor::LowerRight: extend(x - width, x); break;
      default: extend(x - width / 2, x + width / 2); break;
    }
  }
  for (const engine::Transform* child : node.children()) {
    reachAcross(*child, x + child->localPosition().x * scale, scale * child->localScale().x, wholeWidth, reach);
  }
}
}  // namespace

void ScreenAnchor::start() {
  _camera = GuiTouch::guiCamera();
  _originalScale = transform().localScale();
  // A group in the middle of the view needs room only for what it holds: it shrinks
  // no more than that needs. Groups at the edges share the width with each other, so
  // they shrink with the whole reference screen.
  _fitHalfWidth = referenceHalfWidth;
  if (anchor == engine::vec2{0}) {
    float reach = 0;
    reachAcross(transform(), 0, 1, 2 * referenceHalfWidth, reach);
    if (reach > 0) _fitHalfWidth = std::min(referenceHalfWidth, reach + std::fabs(offset.x));
  }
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
  const ScreenPlacement placed = placeOnScreen(anchor, offset, {halfWidth, halfHeight}, _fitHalfWidth);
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
