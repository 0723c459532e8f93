/*
 * Keeps a focus among on-screen targets, moves it by direction and turns a press into a pointer
 * tap on the target's centre. The focus is stored as a name and looked up in the latest list, so
 * it survives a refresh that rebuilds or reorders the targets.
 */
#include "desktop/input/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace desktop {

namespace {
// Straying sideways costs double. Going right from (0,0), a target at (100,40) scores 100 + 2*40 =
// 180 and loses to one at (150,0), which scores 150.
constexpr float kAcrossWeight = 2;
constexpr float kLeastStep = 1;  // pixels: buttons in one row or column are not "that way" of each other

engine::vec2 unitOf(FocusDirection direction) {
  switch (direction) {
    case FocusDirection::Up: return {0, 1};
    case FocusDirection::Down: return {0, -1};
    case FocusDirection::Left: return {-1, 0};
    case FocusDirection::Right: return {1, 0};
  }
  return {0, 0};
}
}  // namespace

void FocusNavigator::refresh(std::vector<FocusTarget> targets) {
  targets_ = std::move(targets);
  if (targets_.empty()) chosen_ = false;
  // Until a move has chosen a target, the focus follows the front of the list; a chosen one is
  // kept while its name is still there.
  if (!chosen_ || !focused()) focused_ = targets_.empty() ? std::string() : targets_.front().name;
}

// The pointer is into targets_ and is good only until the next refresh.
const FocusTarget* FocusNavigator::focused() const {
  const auto it = std::find_if(targets_.begin(), targets_.end(),
                               [&](const FocusTarget& t) { return !focused_.empty() && t.name == focused_; });
  return it == targets_.end() ? nullptr : &*it;
}

void FocusNavigator::move(FocusDirection direction) {
  const FocusTarget* from = focused();
  if (!from) return;
  const engine::vec2 way = unitOf(direction);
  // Within 45 degrees of the way pressed first; failing that, anything that way, so
  // that no button is out of reach.
  for (const bool narrow : {true, false}) {
    const FocusTarget* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const FocusTarget& target : targets_) {
      const engine::vec2 d = target.centre - from->centre;
      const float along = glm::dot(d, way);
      // The size of the cross product with a unit vector: the distance off the line pressed.
      const float across = std::fabs(d.x * way.y - d.y * way.x);
      if (&target == from || along < kLeastStep || (narrow && across > along)) continue;
      const float score = along + kAcrossWeight * across;
      if (score < bestScore) {
        bestScore = score;
        best = &target;
      }
    }
    if (best) {
      focused_ = best->name;
      chosen_ = true;
      return;
    }
  }
}

void FocusNavigator::press(engine::Input& input) const {
  if (const FocusTarget* target = focused()) press(target->name, input);
}

void FocusNavigator::press(std::string_view name, engine::Input& input) const {
  const auto it = std::find_if(targets_.begin(), targets_.end(), [&](const FocusTarget& t) { return t.name == name; });
  if (it == targets_.end()) return;
  // Down and up go out together, under one pointer id, so no press is left held.
  input.pointerDown(kPressPointerId, it->centre);
  input.pointerUp(kPressPointerId);
}

bool FocusNavigator::has(std::string_view name) const {
  return std::any_of(targets_.begin(), targets_.end(),
                     [name](const FocusTarget& target) { return target.name == name; });
}

}  // namespace desktop
