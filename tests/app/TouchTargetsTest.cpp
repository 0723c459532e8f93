/*
 * Checks where a finger's press lands when it falls on, beside or between screen controls: the
 * test hands reachTouchTarget a table of fingers and compares the point it returns.
 */
#include <gtest/gtest.h>

#include "app/TouchTargets.h"

namespace {

ScreenControl control(const std::string& name, engine::vec2 min, engine::vec2 max) {
  return {name, (min + max) * 0.5f, min, max, false};
}

// A pause button 30x26 in the corner, a wide bar beside it, and two small buttons 20
// pixels apart whose enlarged squares overlap; the fingertip is 44 pixels.
TEST(TouchTargetsTest, AFingerBesideASmallControlPressesIt) {
  const std::vector<ScreenControl> controls{
      control("btn_pause", {10, 700}, {40, 726}), control("bar", {100, 690}, {500, 740}),
      control("btn_minus", {600, 100}, {620, 120}), control("btn_plus", {640, 100}, {660, 120})};
  struct Case {
    const char* what;
    engine::vec2 finger, pressed;
  };
  // The pause button's centre is (25, 713), so its 44-pixel square runs from 691 to 735 in height:
  // a finger at 695 is moved to the centre, one at 680 stays put. At x 631 both small buttons'
  // squares apply, and the plus, centred on 650, is nearer than the minus, centred on 610.
  const Case cases[] = {
      {"on the pause button, where it is", {12, 702}, {12, 702}},
      {"just below it, on it", {25, 695}, {25, 713}},
      {"just left of it, on it", {4, 713}, {25, 713}},
      {"past its 44 pixels, nowhere", {25, 680}, {25, 680}},
      {"on the big bar, where it is", {480, 695}, {480, 695}},
      {"beside the big bar, nowhere: it is big enough", {300, 685}, {300, 685}},
      {"between the two small buttons, on the nearer", {631, 110}, {650, 110}},
      {"on the small minus itself, on it even near the plus", {619, 110}, {619, 110}},
  };
  for (const Case& c : cases) {
    const engine::vec2 pressed = reachTouchTarget(c.finger, controls, kMinimumTouchTarget);
    EXPECT_EQ(pressed.x, c.pressed.x) << c.what;
    EXPECT_EQ(pressed.y, c.pressed.y) << c.what;
  }
  EXPECT_EQ(reachTouchTarget({5, 5}, {}, kMinimumTouchTarget).x, 5) << "no controls";
}

}  // namespace
