/*
 * Feeds pointer and back-key events to an input object and reads the touches it shows after the
 * next beginFrame. Events take effect only at that call, and a finger that goes up stays listed
 * for one more frame with its closing phase.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;

TEST(Input, PointersBecomeTouchesWithPhases) {
  Input input;
  input.pointerDown(3, {10, 10});
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).fingerId, 3);

  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

  // The move from (10, 10) to (14, 13) gives the delta (4, 3) checked below.
  input.pointerMove(3, {14, 13});
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).deltaPosition, (engine::vec2{4, 3}));

  input.pointerUp(3);
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, QuickTapsCancelsAndTheBackKeyLastOneFrame) {
  Input input;
  input.pointerDown(1, {5, 5});
  input.pointerUp(1);  // pressed and released between two frames
  input.pointerDown(2, {50, 5});
  input.pressBackKey();
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.backKeyDown());
  // Finger 1 was already released and still owes its Ended frame, so the cancel shows only on
  // finger 2.
  input.cancelAllPointers();
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Cancelled);
  EXPECT_FALSE(input.backKeyDown());
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}
