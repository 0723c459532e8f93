/*
 * Slides a panel between two positions fixed by init(). show() only raises a flag; update() moves
 * the panel at constant speed to the position the flag selects and lowers the flag after the stay.
 * placeLook() has to follow every move, because it offsets the look against the panel's own
 * position.
 */
#include "game/hud/ShowBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"

namespace {
constexpr float kSlideSpeed = 3;   // world units per second
constexpr float kHideOffset = 2;   // times the screen's horizontal scale
constexpr float kSeenFrom = 0.7f;  // the look stays whole until the panel is this far out
}  // namespace

float ShowBar::seenOut(float slid) {
  // Smooth step over the last part of the slide: 0.7 gives 0, 0.85 gives 0.5 and 1 gives 1.
  const float t = std::clamp((slid - kSeenFrom) / (1 - kSeenFrom), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void ShowBar::placeLook() {
  if (!look) return;
  const float way = _hidePos.x - _showPos.x;
  const float x = transform().localPosition().x;
  const float slid = way != 0 ? (x - _showPos.x) / way : 0.0f;
  const engine::vec3 at = look->transform().localPosition();
  // Subtracting x cancels the panel's own shift. With the shown place at 0, a way of 2 and the
  // panel at 1, the look gets -1 and still appears at 0.
  look->transform().setLocalPosition({_showPos.x + seenOut(slid) * way - x, at.y, at.z});
}

void ShowBar::init(bool pLeft) {
  _show = false;
  // Call this only with the panel at its shown place; a second call while it is out would take the
  // hidden place for the shown one.
  _showPos = _hidePos = transform().localPosition();
  const float offset = kHideOffset * Configuration::Instance().getScaleXFactor();
  _hidePos.x += pLeft ? -offset : offset;
  transform().setLocalPosition(_hidePos);
  placeLook();
}

void ShowBar::update() {
  const float dt = engine::time().deltaTime();
  const engine::vec3 position = transform().localPosition();
  // The exact comparison works because the move below lands on the target itself. A show() during
  // the stay does not restart the time.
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
  // Also covers a distance of zero, which would otherwise be divided by.
  transform().setLocalPosition(distance <= step ? target : position + toTarget * (step / distance));
  placeLook();
}
