#include <gtest/gtest.h>

#include "web/DeviceTilt.h"

namespace {

constexpr float g = 9.80665f;

// Readings of a device held up in front of the player and tipped so that the right of
// its screen, as the player sees it, goes down: gravity pulls towards the screen's right
// and down it, whichever way the device is turned.
TEST(DeviceTilt, TippingTheScreensRightDownTiltsRightInEveryTurn) {
  struct Case {
    int screenAngle;
    engine::vec3 reading;  // the device's push against gravity, device axes
  };
  // A quarter of g towards the screen's right, the rest down the screen.
  const float side = 0.25f * g, down = 0.97f * g;
  const Case cases[] = {
      {0, {-side, down, 0}},    // portrait: the screen's right is the device's x, its up y
      {90, {down, side, 0}},    // turned anticlockwise: right is the device's -y, up x
      {180, {side, -down, 0}},  // upside down
      {270, {-down, -side, 0}}, // turned clockwise: right is y, up -x
      {-90, {-down, -side, 0}}, // the same, as iOS says it
  };
  for (const Case& c : cases) {
    const engine::vec3 tilt = web::tiltFromDeviceMotion(c.reading, c.screenAngle);
    EXPECT_NEAR(tilt.x, 0.25f, 1e-5f) << c.screenAngle;
    EXPECT_NEAR(tilt.y, -0.97f, 1e-5f) << c.screenAngle;
    EXPECT_NEAR(tilt.z, 0.0f, 1e-5f) << c.screenAngle;
  }
}

TEST(DeviceTilt, ADeviceLyingFaceUpReadsGravityIntoTheScreen) {
  const engine::vec3 tilt = web::tiltFromDeviceMotion({0, 0, g}, 90);
  EXPECT_NEAR(tilt.x, 0.0f, 1e-6f);
  EXPECT_NEAR(tilt.y, 0.0f, 1e-6f);
  EXPECT_NEAR(tilt.z, -1.0f, 1e-6f);
}

}  // namespace
