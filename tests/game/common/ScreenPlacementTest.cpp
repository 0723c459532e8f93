#include <gtest/gtest.h>

#include "game/common/ScreenPlacement.h"

namespace {

using engine::vec2;

// The reference screen of the layouts (hud.json's): 8.333 by 5 half-units.
constexpr float kReferenceHalfWidth = 8.333f;
constexpr float kPortraitHalfWidth = kReferenceHalfWidth / 2;

// What the in-run screen and the screens' anchored groups both rely on: an element
// keeps to its edge, its corner or the middle; in a narrower view it and its offset
// shrink with the view's width, in a wider one nothing grows.
TEST(ScreenPlacementTest, KeepsToItsAnchorAndShrinksOnlyInANarrowerView) {
  const struct {
    const char* what;
    vec2 anchor, offset, viewHalfSize;
    vec2 position;
    float shrink;
  } cases[] = {
      {"the reference screen: as laid out", {1, 1}, {-1, -1}, {kReferenceHalfWidth, 5}, {7.333f, 4}, 1},
      {"wider: at the far edge, no bigger", {-1, 1}, {1.5f, -0.9f}, {12, 5}, {-10.5f, 4.1f}, 1},
      {"wider: the middle stays", {0, 0}, {2, -1}, {12, 5}, {2, -1}, 1},
      {"half as wide: the offset halves",
       {1, -1},
       {-2, 1},
       {kPortraitHalfWidth, 5},
       {kPortraitHalfWidth - 1, -4.5f},
       0.5f},
      {"half as wide: still at the top edge", {0, 1}, {0, -0.9f}, {kPortraitHalfWidth, 5}, {0, 4.55f}, 0.5f},
      {"a wide view: the offset keeps its length", {1, 0}, {-1, 1}, {10, 5}, {9, 1}, 1},
  };
  for (const auto& c : cases) {
    const ScreenPlacement placed = placeOnScreen(c.anchor, c.offset, c.viewHalfSize, kReferenceHalfWidth);
    EXPECT_FLOAT_EQ(placed.position.x, c.position.x) << c.what;
    EXPECT_FLOAT_EQ(placed.position.y, c.position.y) << c.what;
    EXPECT_FLOAT_EQ(placed.shrink, c.shrink) << c.what;
  }
}

}  // namespace
