// The per-frame driving rules: gears, steering and brakes, attitude, torque, skids,
// the stop ramp, the head-light flicker and the race opponent's choices.
#include <gtest/gtest.h>

#include <deque>

#include "game/vehicles/CarDriving.h"

namespace {

using CarDriving::PlanarVelocity;

// Hands out a fixed sequence of draws and counts them.
struct Draws {
  // A case has to list at least as many values as the code under test draws, because front() on an
  // empty deque is undefined.
  std::deque<int> values;
  int taken = 0;
  // The returned function keeps a pointer to this object, so the Draws must outlive it; taken can
  // then be read after the call.
  std::function<int()> fn() {
    return [this] {
      ++taken;
      int v = values.front();
      values.pop_front();
      return v;
    };
  }
};

// A stock engine with round numbers. A gear's engine speed is the wheel speed times its ratio, to
// be kept between 2500 and 6000.
CarController::Engine fourGears() {
  CarController::Engine engine;
  engine.gearRatios = {4, 2.5f, 1.6f, 1.0f};
  engine._maxRPM = 6000;
  engine.minRPM = 2500;
  engine._force = 400;
  return engine;
}

// The floor also covers wheels turning backwards; 1000 x 2.5 = 2500 lies above it and passes
// unchanged.
TEST(CarDriving, EngineSpeedIdlesAtOneThousand) {
  EXPECT_FLOAT_EQ(CarDriving::engineSpeed(0, 4), 1000);
  EXPECT_FLOAT_EQ(CarDriving::engineSpeed(-500, 4), 1000);
  EXPECT_FLOAT_EQ(CarDriving::engineSpeed(1000, 2.5f), 2500);
}

TEST(CarDriving, GearChoiceShiftsUpToTheLowestAndDownToTheHighestFittingGear) {
  struct Case {
    const char* name;
    int gear;
    float wheelRpm;
    int upgrade;
    int expectedGear;
    bool shiftedUp;
  };
  // Wheel speed 1600 gives 6400 in first, over 6000, and 4000 in the next gear. At 3000 the second
  // gear still gives 7500, so the third is taken with 4800. At 1100 top gear gives 1100 and the
  // gear below it 1760, both under 2500, so the choice falls on index 1 with 2750.
  const std::vector<Case> cases = {
      {"revving out in first goes to the lowest gear below the maximum", 0, 1600, 0, 1, true},
      {"revving out far goes past several gears", 0, 3000, 0, 2, true},
      {"no gear below the maximum keeps the gear", 3, 7000, 0, 3, false},
      {"the upgrade raises the limit", 0, 1600, 3, 0, false},
      {"lugging in top gear goes to the highest gear above minRPM", 3, 1100, 0, 1, false},
      {"lugging with nothing above minRPM keeps the gear", 2, 100, 0, 2, false},
      {"between the limits nothing changes", 1, 2000, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = fourGears();
    engine.upgrade(c.upgrade);
    engine.currentGear = c.gear;
    // Has to follow the choice of gear, as the engine speed depends on that gear's ratio and
    // chooseGear decides from it.
    engine.RPM = CarDriving::engineSpeed(c.wheelRpm, engine.gearRatios[c.gear]);
    // The result is true for a shift up only; a shift down returns false just like no shift, so
    // the gear is checked as well.
    EXPECT_EQ(CarDriving::chooseGear(engine, c.wheelRpm), c.shiftedUp);
    EXPECT_EQ(engine.currentGear, c.expectedGear);
  }
}

TEST(CarDriving, EnginePitchFollowsTheRevsUpToTwo) {
  EXPECT_FLOAT_EQ(CarDriving::enginePitch(3000, 6000), 0.75f);
  // Twice the maximum revs lands on the ceiling of 2, so over-revving cannot raise the sound
  // further.
  EXPECT_FLOAT_EQ(CarDriving::enginePitch(12000, 6000), 2);
}

TEST(CarDriving, SteeringAndBraking) {
  const float dt = 0.1f, Hf = 20, Bf = 30;  // sideways limit: 20 * 0.05 + 10 = 11
  struct Case {
    const char* name;
    PlanarVelocity in;
    float h, v;
    PlanarVelocity out;
  };
  // With dt x Hf x 2 = 4, half a turn to the left takes 2 from the drift of 1, and -10 - 4 = -14
  // is cut to -11. Coasting keeps 1 - 0.3 x 20 x 0.1 = 0.4 of the drift, so 5 becomes 2.
  const std::vector<Case> cases = {
      {"steering right adds dt*h*Hf*2", {0, 40}, 1, 0, {4, 40}},
      {"steering left", {1, 40}, -0.5f, 0, {-1, 40}},
      {"no steering lets the drift die away", {5, 40}, 0, 0, {5 * (1 - 0.3f * Hf * dt), 40}},
      {"the sideways speed is limited keeping its sign", {-10, 40}, -1, 0, {-11, 40}},
      {"braking takes dt*Bf", {0, 40}, 0, -1, {0, 37}},
      {"braking has no lower bound after the subtraction", {0, 1}, 0, -1, {0, -2}},
      {"braking never drives backwards", {0, -1}, 0, -1, {0, 0}},
      {"accelerating leaves the forward speed to the wheels", {0, 40}, 0, 1, {0, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto out = CarDriving::steerAndBrake(c.in, c.h, c.v, dt, Hf, Bf);
    EXPECT_FLOAT_EQ(out.x, c.out.x);
    EXPECT_FLOAT_EQ(out.z, c.out.z);
  }
}

TEST(CarDriving, BodyPitch) {
  const float dt = 0.05f;
  struct Case {
    float pitch, v, expected;
  };
  // A step moves the pitch by 0.5 within -1 to 1.5, and coasting removes a quarter of it. 359
  // reads as -1, so the step to -1.5 is held at -1; 40 is cut to 1.5 and then settles to 1.125.
  const std::vector<Case> cases = {
      {0, -1, 0.5f},          // braking dips the nose
      {1.5f, -1, 1.5f},       // up to 1.5
      {359, 1, -1},           // read back in 0..360: 359 is -1; accelerating lifts it no further
      {0, 1, -0.5f},          // accelerating lifts the nose
      {1, 0, 0.75f},          // coasting settles back
      {40, 0, 1.5f * 0.75f},  // a large pitch is capped first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    EXPECT_NEAR(CarDriving::bodyPitch(c.pitch, c.v, dt), c.expected, 1e-5f);
  }
}

TEST(CarDriving, WheelTorque) {
  struct Case {
    const char* name;
    bool isFront;
    float rpm, v, kph, torque;
  };
  // Torque is the force of 400 times the throttle. Coasting above 50 gives a tenth of it, 40, and
  // both limits are exclusive: exactly 50, or exactly 6000 revs, gives nothing.
  const std::vector<Case> cases = {
      {"rear wheel at full throttle", false, 3000, 1, 100, 400},
      {"half throttle", false, 3000, 0.5f, 100, 200},
      {"front wheels never drive", true, 3000, 1, 100, 0},
      {"at the rev limit no drive", false, 6000, 1, 100, 0},
      {"coasting above 50 keeps a tenth", false, 3000, 0, 51, 40},
      {"coasting at 50 gives nothing", false, 3000, 0, 50, 0},
      {"braking gives nothing", false, 3000, -1, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = fourGears();
    engine.RPM = c.rpm;
    EXPECT_FLOAT_EQ(CarDriving::wheelTorque(engine, c.isFront, c.v, c.kph), c.torque);
  }
}

TEST(CarDriving, SkidsNeedSpeedAndAHardTurnOnTheOuterWheelOrBraking) {
  struct Case {
    bool isLeft;
    float h, v, kph;
    bool wheel, car;
  };
  // The wheel result depends on the side and the car result does not: at 0.6 the right wheel holds
  // while the car as a whole still counts as skidding.
  const std::vector<Case> cases = {
      {true, 0.6f, 0, 80, true, true},                                       // turning right loads the left wheel
      {false, 0.6f, 0, 80, false, true},                                     // ...not the right one
      {false, -0.6f, 0, 80, true, true}, {true, 0.5f, 0, 80, false, false},  // not hard enough
      {true, 0, -1, 80, true, true},                                         // braking skids both
      {false, 0, -1, 75, false, false},                                      // too slow
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CarDriving::wheelSkids(c.isLeft, c.h, c.v, c.kph), c.wheel);
    EXPECT_EQ(CarDriving::carSkids(c.h, c.v, c.kph), c.car);
  }
}

TEST(CarDriving, SkidMarkOfAOneSecondSkidShowsOnlyBetweenATenthAndThreeTenths) {
  const float dt = 1.0f / 60;
  // skidMarkStep adds to this variable from call to call, so one variable has to serve the whole
  // skid.
  float time = 0;
  bool visible = false;
  float firstShown = -1, firstHiddenAfter = -1;
  for (int frame = 1; frame <= 60; ++frame) {
    auto change = CarDriving::skidMarkStep(time, true, dt);
    // The step may report show in frame after frame; comparing with visible records just the
    // moments when the mark changes.
    if (change == CarDriving::SkidMarkChange::show && !visible) {
      visible = true;
      if (firstShown < 0) firstShown = frame * dt;
    }
    if (change == CarDriving::SkidMarkChange::hide && visible) {
      visible = false;
      firstHiddenAfter = frame * dt;
    }
  }
  // The limits fall on frames 6 and 18, and summing 1/60 in floats may cross them a frame early or
  // late, so the tolerance is slightly more than one frame.
  EXPECT_NEAR(firstShown, 0.1f, dt * 1.01f);
  EXPECT_NEAR(firstHiddenAfter, 0.3f, dt * 1.01f);
  EXPECT_FALSE(visible);

  // Letting go halves the time until it drops below a tenth, which hides the mark.
  float shortSkid = 0.15f;
  EXPECT_EQ(CarDriving::skidMarkStep(shortSkid, false, dt), CarDriving::SkidMarkChange::hide);
  EXPECT_FLOAT_EQ(shortSkid, 0);
  float longSkid = 0.4f;
  EXPECT_EQ(CarDriving::skidMarkStep(longSkid, false, dt), CarDriving::SkidMarkChange::none);
  EXPECT_FLOAT_EQ(longSkid, 0.2f);
}

// The fifth is 0.2 units of speed, not 20 percent: 10 becomes 9.8, not 8. From 0.1 the step would
// end below zero, so it stops at 0 and the car does not roll backwards.
TEST(CarDriving, StopRampSlowsByAFifthPerFrameToZero) {
  EXPECT_FLOAT_EQ(CarDriving::stopRampVelocity(10), 9.8f);
  EXPECT_FLOAT_EQ(CarDriving::stopRampVelocity(0.1f), 0);
}

TEST(CarDriving, HeadLightFlicker) {
  struct Case {
    std::deque<int> draws;
    float intensity;
    int taken;
  };
  // A first draw of 4 switches the light off without a second one; at 5 the second draw decides,
  // and 18 gives 5.7. The -1 is no brightness but a sign to keep the present one.
  const std::vector<Case> cases = {
      {{4}, 0, 1},         // off, one draw
      {{5, 18}, 5.7f, 2},  // back on
      {{19, 19}, -1, 2},   // kept
  };
  for (const auto& c : cases) {
    Draws draws{c.draws};
    EXPECT_FLOAT_EQ(CarDriving::flickerIntensity(draws.fn()), c.intensity);
    EXPECT_EQ(draws.taken, c.taken);
  }
}

TEST(CarDriving, RaceOpponentCatchesUpOrWaitsOutsideTheWindow) {
  struct Case {
    float own, player, gap, expected;
  };
  // The gap is negative when the opponent is behind. At -36 it gets 1.08 x 40 = 43.2 and at 121 it
  // drops to 0.8 x 40 = 32; the ends -35 and 120 still belong to the window.
  const std::vector<Case> cases = {
      {20, 40, -36, 43.2f},  // 36 behind: 1.08 x the player's speed
      {20, 40, -35, 20},     // within the window its own torque moves it
      {20, 40, 120, 20},
      {60, 40, 121, 32},  // far ahead: 0.8 x
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    EXPECT_FLOAT_EQ(CarDriving::catchUpVelocity(c.own, c.player, c.gap), c.expected);
  }
}

TEST(CarDriving, SensorReachGrowsWithSpeed) {
  EXPECT_FLOAT_EQ(CarDriving::sensorReach(0), 5);
  // Rolling backwards must not shorten the reach below the 5 of a standing car.
  EXPECT_FLOAT_EQ(CarDriving::sensorReach(-3), 5);
  EXPECT_FLOAT_EQ(CarDriving::sensorReach(40), 14);
}

TEST(CarDriving, SensorVerdictTakesTheFirstRuleThatApplies) {
  using R = CarDriving::SensorReadings;
  struct Case {
    const char* name;
    R readings;
    std::deque<int> draws;
    int verdict;
    int taken;
  };
  // The arguments follow the order diagonal right, diagonal left, traffic ahead, right obstacle,
  // left traffic, left obstacle; fields not set here keep their defaults.
  auto make = [](bool dr, bool dl, bool mt, bool ro, bool lt, bool lo) {
    R r;
    r.diagRightRoad = dr;
    r.diagLeftRoad = dl;
    r.mediumTraffic = mt;
    r.rightObstacle = ro;
    r.leftTraffic = lt;
    r.leftObstacle = lo;
    return r;
  };
  // A verdict of 1 means something on the right and -1 on the left. With traffic ahead, the right
  // side counts any obstacle but the left side only traffic, so a cow on the left leaves the
  // choice to the draw.
  const std::vector<Case> cases = {
      {"clear road", make(0, 0, 0, 0, 0, 0), {}, 0, 0},
      {"road edge on the right wins over everything", make(1, 1, 1, 0, 1, 1), {}, 1, 0},
      {"road edge on the left", make(0, 1, 1, 1, 0, 0), {}, -1, 0},
      {"traffic ahead and on the right", make(0, 0, 1, 1, 1, 1), {}, 1, 0},
      {"traffic ahead and on the left", make(0, 0, 1, 0, 1, 1), {}, -1, 0},
      {"traffic ahead, a cow on the left only: a draw", make(0, 0, 1, 0, 0, 1), {-1}, -1, 1},
      {"traffic ahead, both sides open: a draw of 0", make(0, 0, 1, 0, 0, 0), {0}, 0, 1},
      {"obstacle on the right", make(0, 0, 0, 1, 0, 1), {}, 1, 0},
      {"obstacle on the left", make(0, 0, 0, 0, 0, 1), {}, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies the list, so drawing from it leaves the constant case as it was.
    Draws draws{c.draws};
    EXPECT_EQ(CarDriving::sensorVerdict(c.readings, draws.fn()), c.verdict);
    // The count matters as much as the verdict: a rule that settles the matter must not use up a
    // random number.
    EXPECT_EQ(draws.taken, c.taken);
  }
}

}  // namespace
