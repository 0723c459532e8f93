#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicles/CarPerformance.h"

namespace {

CarController::Engine falconEngine(int upgradeLevel = 0, float force = 1720) {
  CarController::Engine engine;
  engine.gearRatios = {7.127f, 5.328f, 3.984f, 2.979f, 2.227f};
  engine._force = force;
  engine.minRPM = 2440;
  engine._maxRPM = 5800;
  engine.upgradeLevel = upgradeLevel;
  return engine;
}

const CarPerformance::Chassis kFalcon{0.33f, 1250, 2.0f, 9.81f};

// Flat out, a car runs into its rev limit in top gear: the top speed is that speed, and
// it gets there sooner with more torque or more revs.
TEST(CarPerformance, TopSpeedIsTheRevLimitInTopGearAndUpgradesMakeTheCarQuicker) {
  const CarPerformance base = CarPerformance::of(falconEngine(), kFalcon);
  const float revLimited = 5800 / 2.227f / 60 * 2 * 3.14159265f * 0.33f * 2;  // km/h as the game shows it
  EXPECT_NEAR(base.topSpeedKph, revLimited, revLimited * 0.01f);
  EXPECT_GT(base.zeroToHundredSeconds, 3);
  EXPECT_LT(base.zeroToHundredSeconds, 10);

  const CarPerformance upgraded = CarPerformance::of(falconEngine(3), kFalcon);
  EXPECT_GT(upgraded.topSpeedKph, base.topSpeedKph);
  EXPECT_LT(upgraded.zeroToHundredSeconds, base.zeroToHundredSeconds);

  const CarPerformance weak = CarPerformance::of(falconEngine(0, 800), kFalcon);
  EXPECT_GT(weak.zeroToHundredSeconds, base.zeroToHundredSeconds);
  // Grip caps the push: a tyre on ice cannot pass the torque on.
  const CarPerformance slippery = CarPerformance::of(falconEngine(), {0.33f, 1250, 0.2f, 9.81f});
  EXPECT_GT(slippery.zeroToHundredSeconds, base.zeroToHundredSeconds * 2);
}

TEST(CarPerformance, ACarWithoutGearsGoesNowhere) {
  CarController::Engine none;
  const CarPerformance stuck = CarPerformance::of(none, kFalcon);
  EXPECT_EQ(stuck.topSpeedKph, 0);
  EXPECT_LT(stuck.zeroToHundredSeconds, 0);
}

}  // namespace
