/*
 * Each frame a hit test of the current touches decides whether the button is pressed, which picks
 * a target scale and tint; both then close the same fraction of their remaining gap. awake has to
 * run first, since it records the resting scale and the camera and turns tinting off when there is
 * no sprite to tint.
 */
#include "game/screens/ButtonEffect.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/common/GuiTouch.h"
#include "game/common/ObjectNames.h"

namespace {
float squaredDistance(const engine::vec4& a, const engine::vec4& b) {
  const engine::vec4 d = a - b;
  return glm::dot(d, d);
}
}  // namespace

void ButtonEffect::awake() {
  _camera = GuiTouch::guiCamera();
  _originalScale = transform().localScale();
  if (_ButtonRenders.empty()) {
    for (engine::Transform* child : transform().children()) {
      if (child->gameObject().tag() != ObjectTags::ButtonEffect) continue;
      if (auto* sprite = child->gameObject().getComponent<engine::SpriteRenderer>()) _ButtonRenders = {sprite};
      break;
    }
  }
  if (!_ButtonRenders.empty() && _ButtonRenders.front()) {
    _colorTo = _ColorReleased;
    _ButtonRenders.front()->color = _ColorReleased;
  } else {
    _changeColor = false;
  }
}

void ButtonEffect::update() {
  pressed = touchedNow();
  _colorTo = pressed ? _ColorPressed : _ColorReleased;
  _scaleTo = pressed ? _originalScale * (1 + _scaleFactor) : _originalScale;
  const float t = stepFactor();

  const engine::vec3 scale = transform().localScale();
  const engine::vec3 gap = _scaleTo - scale;
  if (glm::dot(gap, gap) >= cSettled) transform().setLocalScale(scale + t * gap);

  // The flag is tested first because awake clears it for an empty list, where front() would be
  // invalid.
  if (!_changeColor || !_ButtonRenders.front()) return;
  // The first sprite's colour decides for the whole group whether the tint has settled.
  if (squaredDistance(_ButtonRenders.front()->color, _colorTo) < cSettled) return;
  for (const engine::Ref<engine::SpriteRenderer>& sprite : _ButtonRenders) {
    if (sprite) sprite->color += t * (_colorTo - sprite->color);
  }
}

bool ButtonEffect::touchedNow() const {
  if (!_camera) return false;
  bool onButton = false;
  for (const engine::Touch& touch : engine::input().touches()) {
    onButton = GuiTouch::objectAt(*_camera, touch.position, cRayLength, engine::kAllLayers) == &gameObject();
  }
  return onButton;
}

float ButtonEffect::stepFactor() const {
  const engine::Time& time = engine::time();
  // A full step while time is stopped lets buttons on a paused screen still react.
  if (time.timeScale() == 0) return 1;
  // For a 0.02 s frame a release covers 0.1 of the gap; a press gives 2, clamped to 1 so it cannot
  // overshoot.
  return std::clamp(time.deltaTime() * (pressed ? cPressedRate : cReleasedRate), 0.0f, 1.0f);
}
