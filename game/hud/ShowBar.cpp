#include "game/hud/ShowBar.h"

#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"

namespace {
constexpr float kSlideSpeed = 3;  // world units per second
constexpr float kHideOffset = 2;  // times the screen's horizontal scale
}  // namespace

void ShowBar::init(bool pLeft) {
  _show = false;
  _showPos = _hidePos = transform().localPosition();
  const float offset = kHideOffset * Configuration::Instance().getScaleXFactor();
  _hidePos.x += pLeft ? -offset : offset;
  transform().setLocalPosition(_hidePos);
}

void ShowBar::update() {
  const float dt = engine::time().deltaTime();
  const engine::vec3 position = transform().localPosition();
  if (position.x == _showPos.x) _time += dt;
  engine::vec3 target;
  if (_time > cMaxShowTime) {
    _time = 0;
    _show = false;
    target = _hidePos;
  } else {
    target = _show ? _showPos : _hidePos;
  }
  const engine::vec3 toTarget = target - position;
  const float distance = glm::length(toTarget);
  const float step = kSlideSpeed * dt;
  transform().setLocalPosition(distance <= step ? target : position + toTarget * (step / distance));
}
