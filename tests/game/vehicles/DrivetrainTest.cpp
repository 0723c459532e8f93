// Upgrade arithmetic, the bars' levels and the speedometer.
#include <gtest/gtest.h>

#include "game/vehicles/CarController.h"

namespace {

// One row holds a level and what each part should then report: its effective value, its bar and
// the bar one level up.
struct UpgradeCase {
  int level;
  float maxRPM, force, engineLevel, engineNext;
  float brake, brakeNext;
  float handling, handlingNext;
};

// Each level adds 5% of the base to the engine: at level 2, 6000 * 1.1 = 6600 and 400 * 1.1 = 440.
// The engine's bar is its maxRPM divided by 100, so 66. Brakes and handling gain 2.5 a level, 20
// to 25 and 10 to 15 at level 2, and their bars show the value itself.
TEST(Drivetrain, UpgradeLevelsGiveEffectiveValuesAndBars) {
  // Base: _maxRPM 6000, _force 400, _breakForce 20, _handlingForce 10.
  const std::vector<UpgradeCase> cases = {
      {0, 6000, 400, 60, 63, 20, 22.5f, 10, 12.5f},
      {1, 6300, 420, 63, 66, 22.5f, 25, 12.5f, 15},
      {2, 6600, 440, 66, 69, 25, 27.5f, 15, 17.5f},
      {3, 6900, 460, 69, 69, 27.5f, 27.5f, 17.5f, 17.5f},  // the next level stops at full upgrade
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // New parts for each row, so no level carries over from the row before.
    CarController::Engine engine;
    engine._maxRPM = 6000;
    engine._force = 400;
    CarController::BreakSystem brakes;
    brakes._breakForce = 20;
    CarController::Handling handling;
    handling._handlingForce = 10;
    engine.upgrade(c.level);
    brakes.upgrade(c.level);
    handling.upgrade(c.level);

    EXPECT_FLOAT_EQ(engine.maxRPM(), c.maxRPM);
    EXPECT_FLOAT_EQ(engine.force(), c.force);
    EXPECT_FLOAT_EQ(engine.getLevel(), c.engineLevel);
    EXPECT_FLOAT_EQ(engine.getNextLevel(), c.engineNext);
    // The maximum is the bar at level 3, so it is the same in every row whatever the current
    // level.
    EXPECT_FLOAT_EQ(engine.getMaxLevel(), 69);
    EXPECT_FLOAT_EQ(brakes.breakForce(), c.brake);
    EXPECT_FLOAT_EQ(brakes.getLevel(), c.brake);
    EXPECT_FLOAT_EQ(brakes.getNextLevel(), c.brakeNext);
    EXPECT_FLOAT_EQ(brakes.getMaxLevel(), 27.5f);
    EXPECT_FLOAT_EQ(handling.handlingForce(), c.handling);
    EXPECT_FLOAT_EQ(handling.getLevel(), c.handling);
    EXPECT_FLOAT_EQ(handling.getNextLevel(), c.handlingNext);
    EXPECT_FLOAT_EQ(handling.getMaxLevel(), 17.5f);
  }
}

TEST(Drivetrain, AssigningForceAndMaxRPMAddsToTheBaseBeforeTheUpgradeFactor) {
  CarController::Engine engine;
  engine._force = 400;
  engine._maxRPM = 6000;
  engine.upgrade(2);
  // The argument is added to the base, not stored in its place: 400 + 200 = 600, then 600 * 1.1 =
  // 660. Adding after the factor would give 640. In the same way 7000 * 1.1 = 7700.
  engine.force(200);
  engine.setmaxRPM(1000);
  EXPECT_FLOAT_EQ(engine._force, 600);
  EXPECT_FLOAT_EQ(engine.force(), 660);
  EXPECT_FLOAT_EQ(engine.maxRPM(), 7700);
  // Negative amounts take the boost off again and leave the base at 400 and 6000, with the level 2
  // factor still in force.
  engine.force(-200);
  engine.setmaxRPM(-1000);
  EXPECT_FLOAT_EQ(engine.force(), 440);
  EXPECT_FLOAT_EQ(engine.maxRPM(), 6600);
}

// The reading in KPH is twice the velocity passed in, so 30 reads 60, and distance is the change
// in z since the previous call.
TEST(Speedometer, ReadsSignedSpeedAndDistanceAlongTheRoadOnly) {
  CarController::Speedometer speedometer;
  // The first reading measures from the origin.
  speedometer.CalcSpeed({3, 0.2f, 50}, 30);
  EXPECT_FLOAT_EQ(speedometer.KPH, 60);
  EXPECT_FLOAT_EQ(speedometer.MPH, 60 / 1.609344f);
  EXPECT_FLOAT_EQ(speedometer.Distance, 50);

  struct Step {
    engine::vec3 position;
    float velocity, kph, distance;
  };
  const std::vector<Step> steps = {
      {{9, 0.4f, 50.5f}, 30, 60, 0.5f},  // sideways and vertical movement is not distance
      {{9, 0.4f, 50.5f}, 0, 0, 0},       // standing still
      {{9, 0.4f, 50.0f}, -3, -6, 0.5f},  // reversing: negative speed, positive distance
  };
  // The steps share one speedometer and depend on their order: the first moves from z 50 to 50.5,
  // and the last returns to 50 and reads 0.5 again.
  for (const auto& s : steps) {
    speedometer.CalcSpeed(s.position, s.velocity);
    EXPECT_FLOAT_EQ(speedometer.KPH, s.kph);
    EXPECT_FLOAT_EQ(speedometer.Distance, s.distance);
  }
}

}  // namespace
