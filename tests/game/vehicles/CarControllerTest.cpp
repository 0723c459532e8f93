// The car in a run: its frame update by run state, the limits, the wheels, the horn,
// the nitro step, collisions and paint.
#include <gtest/gtest.h>

#include <set>

#include "game/vehicles/CarController.h"
#include "tests/game/vehicles/CarFixture.h"

namespace {

using car_test::CarRun;
using car_test::FakeTraffic;
using engine::vec3;

TEST(CarController, StartsInTheRunWithRearSkidMarksTheFirstPaintAndStockPartsWithoutAStore) {
  CarRun run;
  EXPECT_EQ(run.car->wheelRL.getSkidmark()->name(), "SkidMark");
  EXPECT_FALSE(run.car->wheelRL.getSkidmark()->activeSelf());
  // Front wheels have no mark, so code that goes through all the wheels has to expect null here.
  EXPECT_EQ(run.car->wheelFL.getSkidmark(), nullptr);
  EXPECT_EQ(run.car->_body->material(), run.car->_pinturas[0].get());
  EXPECT_FALSE(run.car->frontLights[0]->enabled());  // day
  EXPECT_EQ(run.car->engine.upgradeLevel, 0);        // no store: stock
}

TEST(CarController, ThePlayersCarDrivesWithTheUpgradesTheStoreHolds) {
  CarRun run(false, {{eUpgradeType::Engine, 2}, {eUpgradeType::Brake, 1}, {eUpgradeType::Handling, 3}});
  EXPECT_EQ(run.car->engine.upgradeLevel, 2);
  EXPECT_EQ(run.car->breakSystem.upgradeLevel, 1);
  EXPECT_EQ(run.car->handling.upgradeLevel, 3);
  // At level 2 the engine's limit is a tenth above 6000, that is 6600.
  EXPECT_FLOAT_EQ(run.car->engine.maxRPM(), 6000 * 1.1f);
}

// Each case starts outside a limit or pushes against it. The limits are checked after every frame
// from the first on, so the car has to be brought back within a single frame: x to 1..19, y to
// 0..0.5 and forward speed to at least 5, even under braking.
TEST(CarController, APlayingCarStaysOnTheRoadAndNeverStops) {
  struct Case {
    const char* name;
    vec3 position;
    vec3 velocity;
    float vertical;
  };
  const std::vector<Case> cases = {
      {"off the left edge", {-4, 0.2f, 80}, {-30, 0, 20}, 0},
      {"off the right edge", {25, 0.2f, 80}, {30, 0, 20}, 1},
      {"thrown up", {10, 3, 80}, {0, 8, 20}, 0},
      {"reversing", {10, 0.2f, 80}, {0, 0, -10}, 0},
      {"braking from a standstill", {10, 0.2f, 80}, {0, 0, 0}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run for each case, so no speed or position carries over from the one before.
    CarRun run;
    run.car->transform().setPosition(c.position);
    run.body->setVelocity(c.velocity);
    for (int frame = 0; frame < 30; ++frame) {
      run.drive(c.vertical);
      const vec3 at = run.position();
      ASSERT_GE(at.x, 1);
      ASSERT_LE(at.x, 19);
      ASSERT_GE(at.y, 0);
      ASSERT_LE(at.y, 0.5f);
      ASSERT_GE(run.body->velocity().z, 5);
    }
  }
}

TEST(CarController, ThrottleDrivesTheRearWheelsUpThroughTheGears) {
  CarRun run;
  EXPECT_EQ(run.car->engine.currentGear, 0);
  // 240 frames are four seconds, enough to get past 80 and out of gear 0.
  run.drive(1, 0, 240);
  EXPECT_GT(run.car->speedometer.KPH, 80);
  EXPECT_GT(run.car->engine.currentGear, 0);
  EXPECT_GE(run.car->engine.RPM, 1000);
  // Drive goes to the rear wheels alone, so a front collider has to stay at zero torque under full
  // throttle.
  EXPECT_FLOAT_EQ(run.car->wheelFL.collider->motorTorque(), 0);
  EXPECT_GT(run.car->wheelRL.collider->motorTorque(), 0);
  // The visible wheels follow the colliders and spin.
  EXPECT_NE(run.car->wheelRL.rotationValue, 0);
  // The input is consumed every frame.
  EXPECT_EQ(run.car->getInputer().vertical, 0);
}

TEST(CarController, SteeringTurnsTheCarAndTheBrakesLightUp) {
  CarRun run;
  // Gains a second of forward speed first, so that the steering below has motion to turn.
  run.drive(1, 0, 60);
  const float x = run.position().x;
  run.drive(1, 1, 20);
  EXPECT_GT(run.position().x, x + 1);
  EXPECT_GT(run.car->transform().eulerAngles().y, 0);  // turned towards the slide
  // Angles run from 0 to 360, so a slight turn to the left would read close to 360. The upper
  // bound rejects that, while the check above rejects no turn at all.
  EXPECT_LT(run.car->transform().eulerAngles().y, 90);
  EXPECT_FALSE(run.car->rearLights[0]->enabled());
  // Taken just before the single braking frame; one frame has to both slow the car and light the
  // lamps.
  const float speed = run.body->velocity().z;
  run.drive(-1);
  EXPECT_LT(run.body->velocity().z, speed);
  EXPECT_TRUE(run.car->rearLights[0]->enabled());
  EXPECT_EQ(run.car->rearLights[0]->color, (engine::vec4{1, 0, 0, 1}));
}

TEST(CarController, AHardTurnAtSpeedMarksTheRoadUnderTheOuterWheelAndSkidsOnce) {
  CarRun run;
  auto skid = std::make_shared<engine::AudioClip>();
  run.game->_skidSound = skid;
  auto* sound = run.game->getComponent<engine::AudioSource>();
  run.body->setVelocity({0, 0, 50});
  // One frame under throttle brings the speedometer up to date with the velocity set by hand,
  // since the check below reads the speedometer.
  run.drive(1);
  ASSERT_GT(run.car->speedometer.KPH, 75);
  auto* outer = run.car->wheelRL.getSkidmark();  // turning right loads the left wheels
  auto* inner = run.car->wheelRR.getSkidmark();
  std::vector<int> outerShown;
  int skidSounds = 0;
  // The serial changes with each start of playback, so comparing it between frames counts starts,
  // not frames in which the sound is heard.
  std::uint64_t serial = sound->playSerial();
  for (int frame = 1; frame <= 30; ++frame) {
    run.drive(0, 1);
    if (outer->activeSelf()) outerShown.push_back(frame);
    EXPECT_FALSE(inner->activeSelf());
    // The game's source can play other clips too, so a new serial counts only while the skid clip
    // is loaded.
    if (sound->playSerial() != serial && sound->clip == skid) ++skidSounds;
    serial = sound->playSerial();
  }
  // Shown from a tenth of a second into the skid until three tenths.
  ASSERT_FALSE(outerShown.empty());
  // A tenth of a second is 6 frames and three tenths are 18. Rounding in the summed time can shift
  // an edge by one, so 6 or 7 is accepted for the first frame and 17 or 18 for the last.
  EXPECT_NEAR(outerShown.front(), 6.5, 1);  // frames, at 60 a second; the edges fall on float sums
  EXPECT_NEAR(outerShown.back(), 17.5, 1);
  // If the mark is shown from frame 7 to 17, there must be 17 - 7 + 1 = 11 entries; a gap would
  // leave fewer.
  EXPECT_EQ(outerShown.size(), outerShown.back() - outerShown.front() + 1u);  // one stretch
  EXPECT_EQ(skidSounds, 1);
}

TEST(CarController, FollowsTheRunState) {
  {
    SCOPED_TRACE("revive holds the car");
    CarRun run;
    run.game->setGameState(eGameState::revive);  // no coins, no video: the run ends instead
    EXPECT_EQ(run.game->getGameState(), eGameState::end);
  }
  {
    SCOPED_TRACE("pause and begin leave the input and the velocity alone");
    for (eGameState state : {eGameState::pause, eGameState::begin}) {
      CarRun run;
      run.body->setVelocity({0, 0, 20});
      run.game->setGameState(state);
      run.car->getInputer().SetAxis(1, 1);
      run.t.frames(1);
      // While playing, this frame would have reset the input to 0; a value still at 1 shows that
      // the car's update did not use it.
      EXPECT_EQ(run.car->getInputer().vertical, 1);
      EXPECT_NEAR(run.body->velocity().z, 20, 0.5f);
    }
  }
  {
    SCOPED_TRACE("the end rolls the car to a stop");
    CarRun run;
    run.drive(1, 0, 60);
    run.game->setGameState(eGameState::end);
    float speed = run.body->velocity().z;
    // Up to ten seconds are allowed for the stop. The speed may never rise on the way, and the
    // lower limit of 5 that holds during play must not apply here, or the loop would never reach
    // 0.
    for (int frame = 0; frame < 600 && speed > 0; ++frame) {
      run.t.frames(1);
      const float now = run.body->velocity().z;
      EXPECT_LE(now, speed);
      speed = now;
    }
    EXPECT_FLOAT_EQ(speed, 0);
    EXPECT_EQ(run.body->velocity().x, 0);
    EXPECT_TRUE(run.car->rearLights[0]->enabled());
    // The lamps stay enabled but turn black, so the enabled flag alone does not tell whether they
    // shine.
    EXPECT_EQ(run.car->rearLights[0]->color, (engine::vec4{0, 0, 0, 1}));
    EXPECT_EQ(run.car->getComponent<engine::AudioSource>()->volume, 0);
  }
}

TEST(CarController, TheHornAsksTrafficWithinTwentyAheadToGiveWay) {
  CarRun run;
  const vec3 at = run.position();
  auto& near = run.obstacle("Near", "IACar", {at.x, 0, at.z + 12}).addComponent<FakeTraffic>();
  auto& far = run.obstacle("Far", "IACar", {at.x, 0, at.z + 40}).addComponent<FakeTraffic>();
  auto& aside = run.obstacle("Aside", "IACar", {at.x + 6, 0, at.z + 12}).addComponent<FakeTraffic>();
  // Nearer than the first traffic car and in the same line, but with the wrong tag. It must not be
  // asked to give way, nor keep the request from reaching the car behind it.
  auto& notTraffic = run.obstacle("Edge", "Road", {at.x, 0, at.z + 8}, {2, 1.2f, 1}).addComponent<FakeTraffic>();
  run.car->getInputer().SetHorn(true);
  run.t.frames(1);
  EXPECT_EQ(near.gaveWay, 1);
  EXPECT_EQ(far.gaveWay, 0);
  EXPECT_EQ(aside.gaveWay, 0);
  EXPECT_EQ(notTraffic.gaveWay, 0);
  // The request is cleared once served, so holding the horn means setting it again.
  EXPECT_FALSE(run.car->getInputer().horn);
  run.t.frames(1);
  EXPECT_EQ(near.gaveWay, 1);  // served once
}

TEST(CarController, NitroBurnsWhileHeldAndRefillsOncePerSecond) {
  CarRun run;
  run.game->setNitro(50);
  const float baseForce = run.car->engine._force;
  const float baseRPM = run.car->engine._maxRPM;

  run.car->getInputer().SetNitro(true);
  // The frame that switches nitro on adds the bonus but burns nothing: ten more frames at 0.1 take
  // exactly 1 from 50.
  run.t.frames(1);  // switched on
  EXPECT_TRUE(run.car->nitro.getNitroOn());
  EXPECT_FLOAT_EQ(run.car->engine._force, baseForce + 200);
  EXPECT_FLOAT_EQ(run.car->engine._maxRPM, baseRPM + 1000);
  // The nitro input was set once and still holds over these frames, unlike the throttle, which is
  // cleared every frame.
  run.t.frames(10);  // burning 0.1 a frame
  EXPECT_NEAR(run.game->getNitro(), 49, 1e-3f);

  run.car->getInputer().SetNitro(false);
  run.t.frames(1);  // the bonus goes in the same frame
  EXPECT_FALSE(run.car->nitro.getNitroOn());
  // The bonus has to come off in full, or each press would leave the engine a little stronger.
  EXPECT_FLOAT_EQ(run.car->engine._force, baseForce);
  EXPECT_FLOAT_EQ(run.car->engine._maxRPM, baseRPM);

  const float before = run.game->getNitro();
  // A refill of 1 comes every 61 frames, so 130 frames hold two of them, at 61 and 122, and the
  // third would need 183.
  run.t.frames(130);  // a refill takes a second of frames and one more
  EXPECT_NEAR(run.game->getNitro(), before + 2, 1e-3f);

  run.game->setNitro(100);
  run.t.frames(120);
  EXPECT_FLOAT_EQ(run.game->getNitro(), 100);  // never refilled past the top

  run.game->setNitro(-100.05f);  // below zero: pressing changes nothing
  run.car->getInputer().SetNitro(true);
  run.t.frames(3);
  EXPECT_FALSE(run.car->nitro.getNitroOn());
  EXPECT_FLOAT_EQ(run.car->engine._force, baseForce);
}

TEST(CarController, CrashesCostHealthByTheirSpeed) {
  struct Case {
    const char* name;
    std::string objectName, tag;
    bool costs;
  };
  // Traffic and cows are told by their tag, cross traffic by its name with no tag of its own; the
  // barrier matches neither.
  const std::vector<Case> cases = {
      {"traffic", "Traffic", "IACar", true},
      {"a cow", "Cow", "cow", true},
      {"cross traffic", "Transversal Car", "Untagged", true},
      {"anything else", "Barrier", "Untagged", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CarRun run;
    run.body->setVelocity({0, 0, 30});
    const vec3 at = run.position();
    auto& other = run.obstacle(c.objectName, c.tag, {at.x, 0, at.z + 8});
    FakeTraffic* traffic = c.tag == "IACar" ? &other.addComponent<FakeTraffic>() : nullptr;
    float kphAtContact = 0;
    for (int frame = 0; frame < 60 && run.sparks() == 0; ++frame) {
      // Read before the frame runs, so when sparks appear it still holds the speed before the
      // impact. Reading it afterwards would give the speed the crash has already changed.
      kphAtContact = std::fabs(run.car->speedometer.KPH);
      run.drive(1);
    }
    // With no sparks to end it, the loop above has run all 60 frames, time enough to reach a
    // barrier 8 ahead at a speed of 30.
    if (!c.costs) {
      EXPECT_FLOAT_EQ(run.game->getHealth(), 100);
      EXPECT_EQ(run.sparks(), 0);
      continue;
    }
    ASSERT_EQ(run.sparks(), 1);
    EXPECT_GT(kphAtContact, 50);
    // A tenth of the speed is lost: contact at 100 costs 10 and leaves 90. The margin covers the
    // change of speed within the contact frame.
    EXPECT_NEAR(run.game->getHealth(), 100 - 0.1f * kphAtContact, 0.5f);
    if (traffic) {
      EXPECT_TRUE(traffic->collided);
      EXPECT_TRUE(traffic->playerCollided);
      ASSERT_NE(other.getComponent<engine::Rigidbody>(), nullptr);
      EXPECT_NE(other.getComponent<engine::Rigidbody>()->angularVelocity().y, 0);
    }
  }
}

TEST(CarController, ATrafficCarCostsHealthOnlyOnItsFirstContactACowOnEvery) {
  for (const std::string tag : {"IACar", "cow"}) {
    SCOPED_TRACE(tag);
    CarRun run;
    const vec3 at = run.position();
    auto& other = run.obstacle("Other", tag, {at.x, 0, at.z + 6});
    if (tag == "IACar") {
      // Already stopped and already charged: the second meeting.
      auto& traffic = other.addComponent<FakeTraffic>();
      // With playerCollided already set, this car has been paid for, so a further contact must
      // leave health at 100. A cow carries no such flag and costs health each time.
      traffic.collided = traffic.playerCollided = true;
    }
    for (int frame = 0; frame < 60; ++frame) run.drive(1);
    EXPECT_EQ(run.game->getHealth() < 100, tag == "cow");
  }
}

TEST(CarController, TheRaceOpponentStopsTrafficWithoutCostingHealthButACowCostsIt) {
  CarRun run;
  auto& opponentObject = run.t.world().instantiate(*car_test::carTemplate(), {5, 0.2f, 300});
  // Set before the first frame, when the car starts and takes on the opponent's parts: level 3
  // upgrades, its own paint and no skid marks.
  opponentObject.setTag("IACarRace");
  run.t.frames(1);
  auto* opponent = opponentObject.getComponent<CarController>();
  EXPECT_EQ(opponent->engine.upgradeLevel, 3);  // whatever the store holds
  EXPECT_EQ(opponent->_body->material(), opponent->_pinturaIACarRace.get());
  EXPECT_EQ(opponent->wheelRL.getSkidmark(), nullptr);

  opponentObject.getComponent<engine::Rigidbody>()->setVelocity({0, 0, 30});
  auto& traffic = run.obstacle("Traffic", "IACar", {5, 0, 312}).addComponent<FakeTraffic>();
  for (int frame = 0; frame < 60 && !traffic.collided; ++frame) run.t.frames(1);
  EXPECT_TRUE(traffic.collided);
  // Told apart from the player's contact: traffic is marked as hit, while the mark that goes with
  // a charge to the player stays clear.
  EXPECT_FALSE(traffic.playerCollided);
  EXPECT_FLOAT_EQ(run.game->getHealth(), 100);

  // A cow in its way costs the run's health all the same.
  run.t.world().destroy(traffic.gameObject());
  // Speed is given again because the contact with the traffic car may have used it up.
  opponentObject.getComponent<engine::Rigidbody>()->setVelocity({0, 0, 30});
  run.obstacle("Cow", "cow", opponentObject.transform().position() + vec3{0, 0, 8}, {1, 1.2f, 1});
  // The exact comparison works because health has not changed since the check above.
  for (int frame = 0; frame < 60 && run.game->getHealth() == 100; ++frame) run.t.frames(1);
  EXPECT_LT(run.game->getHealth(), 100);
}

TEST(CarController, TheRaceOpponentSteersAwayFromWhatItsSensorsSee) {
  struct Case {
    const char* name;
    std::string tag;
    vec3 offset;  // from the opponent
    vec3 size;
    float horizontal;
  };
  const std::vector<Case> cases = {
      {"clear road", "Untagged", {0, 0, 100}, {1, 1, 1}, 0},
      {"the road's edge ahead on the right", "Road", {2.2f, 0, 4}, {0.5f, 1.2f, 3}, -0.85f},
      {"the road's edge ahead on the left", "Road", {-2.2f, 0, 4}, {0.5f, 1.2f, 3}, 0.85f},
      {"a cow on the right", "cow", {1.2f, 0, 5}, {0.4f, 1.2f, 0.4f}, -0.85f},
      {"traffic on the left", "IACar", {-1.2f, 0, 5}, {0.4f, 1.2f, 0.4f}, 0.85f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CarRun run;
    auto& opponentObject = run.t.world().instantiate(*car_test::carTemplate(), {10, 0.2f, 300});
    opponentObject.setTag("IACarRace");
    run.t.frames(1);
    auto* opponent = opponentObject.getComponent<CarController>();
    // Stops the opponent so that the offsets below, taken from its current position, still hold
    // when the sensors look.
    opponentObject.getComponent<engine::Rigidbody>()->setVelocity({0, 0, 0});
    run.obstacle("Seen", c.tag, opponentObject.transform().position() + c.offset, c.size);
    // Called directly, without a frame, because a frame would also use up the input before it
    // could be read.
    opponent->updateInputIACarRace();
    EXPECT_FLOAT_EQ(opponent->getInputer().vertical, 0.85f);
    // Negative steers left and positive right, so something on the right gives -0.85 and something
    // on the left 0.85. The throttle stays at 0.85 in every case, since the opponent steers around
    // things without slowing.
    EXPECT_FLOAT_EQ(opponent->getInputer().horizontal, c.horizontal);
  }
}

TEST(CarController, PaintsByIndexWithTheReflectionOfDayOrNight) {
  for (bool night : {false, true}) {
    SCOPED_TRACE(night);
    CarRun run(night);
    EXPECT_EQ(run.car->frontLights[0]->enabled(), night);
    EXPECT_TRUE(run.car->setPlayerColor(2));
    EXPECT_EQ(run.car->_body->material(), run.car->_pinturas[2].get());
    // At night the reflection is a quarter of its daytime strength.
    const float grey = night ? 0.025f : 0.1f;
    EXPECT_EQ(run.car->_pinturas[2]->getColor("_ReflectColor"), (engine::vec4{grey, grey, grey, 1}));
    // Valid indexes are 0 to 2. Any other is refused and leaves the present paint on, which the
    // last check confirms.
    EXPECT_FALSE(run.car->setPlayerColor(3));
    EXPECT_FALSE(run.car->setPlayerColor(-1));
    EXPECT_EQ(run.car->_body->material(), run.car->_pinturas[2].get());
  }
}

TEST(CarController, DamagedHeadLightsFlicker) {
  // A night run, because the front lights are off by day.
  CarRun run(true);
  run.car->LightCrash = true;
  std::set<float> seen;
  for (int frame = 0; frame < 120; ++frame) {
    run.drive(1);
    seen.insert(run.car->frontLights[0]->intensity);
  }
  // Finding both values exactly in the set shows that the light takes on 0 and 5.7 themselves, not
  // just values near them.
  EXPECT_TRUE(seen.count(0));
  EXPECT_TRUE(seen.count(5.7f));
  EXPECT_FLOAT_EQ(run.car->frontLights[1]->intensity, 1);  // only the first one flickers
}

}  // namespace
