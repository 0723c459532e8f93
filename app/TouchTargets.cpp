/*
 * Moves a near miss onto the control it was meant for, in two passes: direct hits first, then
 * widened boxes.
 */
#include "app/TouchTargets.h"

#include <algorithm>
#include <limits>

engine::vec2 reachTouchTarget(engine::vec2 point, const std::vector<ScreenControl>& controls, float minimumSide) {
  const auto inside = [&point](engine::vec2 min, engine::vec2 max) {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  };
  for (const ScreenControl& control : controls) {
    // A direct hit wins over any neighbour's widened box.
    if (inside(control.min, control.max)) return point;
  }
  const ScreenControl* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const ScreenControl& control : controls) {
    // Each axis grows separately: with a minimum of 44, a 20 by 60 control reaches 22 sideways and
    // 30 up and down.
    const engine::vec2 half = glm::max((control.max - control.min) * 0.5f, engine::vec2(minimumSide * 0.5f));
    const engine::vec2 middle = (control.min + control.max) * 0.5f;
    if (!inside(middle - half, middle + half)) continue;
    const float distance = glm::length(point - middle);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &control;
    }
  }
  return nearest ? nearest->centre : point;
}
