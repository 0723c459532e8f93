/*
 * Computes where one layout element goes and how much it shrinks.
 */
#include "game/common/ScreenPlacement.h"

#include <algorithm>

ScreenPlacement placeOnScreen(const engine::vec2& anchor, const engine::vec2& offset, const engine::vec2& viewHalfSize,
                              float referenceHalfWidth) {
  const float shrink = std::min(1.0f, viewHalfSize.x / referenceHalfWidth);
  // Half width 3 against a reference of 4 shrinks by 0.75: anchor 1 with offset -2 lands at 3 -
  // 1.5 = 1.5.
  return {{anchor.x * viewHalfSize.x + offset.x * shrink, anchor.y * viewHalfSize.y + offset.y * shrink}, shrink};
}
