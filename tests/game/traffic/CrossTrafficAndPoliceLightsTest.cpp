/*
 * Checks cars that shuttle across the road, including what they do when something blocks or hits
 * them, and the flashing of a police car's roof lights. The traffic tests place a car and its
 * obstacles by hand, step single frames of 1/60 s and compare the positions with speed times frame
 * time. The light tests step the clock in milliseconds instead, because a flash lasts only 10 ms.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "game/traffic/IACarTransversal.h"
#include "game/traffic/PoliceCarLights.h"
#include "tests/support/TestRuntime.h"

namespace {

// Must equal the default frame length of the test runtime, since the expected positions are built
// from it: 15 units a second is 0.25 a frame.
constexpr float kDt = 1 / 60.0f;

class CrossTrafficTest : public ::testing::Test {
 protected:
  // A cross road piece at the origin with a cross-traffic car on it, facing smaller x.
  IACarTransversal& crossCar(float x, float z = 100) {
    engine::GameObject& piece = runtime.world().createObject("Piece");
    engine::GameObject& car = runtime.world().createObject("Transversal Car", &piece.transform());
    car.transform().setLocalPosition({x, 0.2f, z});
    // A yaw of 270 degrees faces smaller x and 90 faces larger x. The long side of the box then
    // lies along x, reaching 2 units ahead of the centre.
    car.transform().setLocalEulerAngles({0, 270, 0});
    car.addComponent<engine::BoxCollider>().setSize({2, 1.5f, 4});
    return car.addComponent<IACarTransversal>();
  }

  // The tag also serves as the object's name. The box isn't turned, so it reaches 1 unit to either
  // side in x and 2 in z.
  engine::GameObject& blocker(const std::string& tag, const engine::vec3& at) {
    engine::GameObject& object = runtime.world().createObject(tag);
    object.setTag(tag);
    object.transform().setPosition(at);
    object.addComponent<engine::BoxCollider>().setSize({2, 1.5f, 4});
    return object;
  }

  testing_support::TestRuntime runtime;
};

TEST_F(CrossTrafficTest, ShuttlesBetweenItsLimitsMovingToTheOtherCarriagewayAtEachTurn) {
  struct Case {
    float x;
    bool forwardBefore;
    float xAfter;
    float zAfter;
    bool forwardAfter;
  };
  // From -41 the car is put at -36 and then drives 0.25 the other way, to -35.75, while z shifts
  // by 4.5 from 100 to 95.5. The turn at the other end shifts z back up by the same 4.5.
  const std::vector<Case> cases = {
      {0, false, -15 * kDt, 100, false},          // drives on towards smaller x
      {-41, false, -36 + 15 * kDt, 95.5f, true},  // turns, shifts and moves on in the same frame
      {61, true, 56, 104.5f, false},              // turns and shifts, no move that frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    IACarTransversal& car = crossCar(c.x);
    if (c.forwardBefore) car.transform().setLocalEulerAngles({0, 90, 0});
    runtime.frames(1);
    const engine::vec3 p = car.transform().position();
    EXPECT_NEAR(p.x, c.xAfter, 1e-3f);
    EXPECT_NEAR(p.z, c.zAfter, 1e-3f);
    EXPECT_EQ(car.getForward(), c.forwardAfter);
    // Destroying the piece takes its child car along, and the extra frame clears both before the
    // next case uses the same stretch of road.
    runtime.world().destroy(car.transform().parent()->gameObject());
    runtime.frames(1);
  }
}

TEST_F(CrossTrafficTest, CreepsBackWhileACarIsInItsWayAndStillDoesOnceHit) {
  IACarTransversal& car = crossCar(20);
  engine::GameObject& traffic = blocker("IACar", {5, 0.5f, 100});  // 15 ahead: within 4 + 18
  runtime.frames(1);
  // The push back of 10 a second and the drive of 15 both apply in the same frame, so the car
  // still gains 5 / 60 = 0.083 and stands at 19.917.
  EXPECT_NEAR(car.transform().position().x, 20 + 10 * kDt - 15 * kDt, 1e-3f);
  runtime.world().destroy(traffic);
  // Same place and size as the car just removed, so only the tag can explain why the full 0.25 is
  // driven again.
  blocker("Tree", {5, 0.5f, 100});  // only cars count
  runtime.frames(1);
  EXPECT_NEAR(car.transform().position().x, 20 - 5 * kDt - 15 * kDt, 1e-3f);
}

TEST_F(CrossTrafficTest, AHitFromThePlayerThrowsItUpAndAheadAndAnyHitStopsItForGood) {
  IACarTransversal& car = crossCar(11);
  // The gap in z between the boxes is 3 units, closed at 30 a second in about 0.1 s. The car
  // drifts only some 1.5 units in x meanwhile, so the boxes still meet.
  engine::GameObject& player = blocker("PlayerCar", {10, 0.2f, 94});
  auto& playerBody = player.addComponent<engine::Rigidbody>();
  playerBody.setUseGravity(false);
  playerBody.setVelocity({0, 0, 30});
  // Stops at the frame of the hit, before gravity has time to pull the upward speed below the
  // forward one.
  for (int i = 0; i < 30 && !car.getChoco(); ++i) runtime.frames(1);
  ASSERT_TRUE(car.getChoco());
  auto* body = car.getComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 50);
  const engine::vec3 v = body->velocity();
  EXPECT_GT(v.z, 5);  // twice the player's speed after the impact
  EXPECT_FLOAT_EQ(v.y, v.z);

  // Thrown and spent, with nothing in its way: it drives no more.
  runtime.world().destroy(player);
  // Gravity and leftover speed are removed so that any movement left would be the car's own
  // driving, which would cover 7.5 units in 30 frames.
  body->setUseGravity(false);
  body->setVelocity(engine::vec3(0));
  body->setAngularVelocity(engine::vec3(0));
  runtime.frames(1);
  const engine::vec3 stopped = car.transform().position();
  runtime.frames(30);
  EXPECT_NEAR(glm::distance(car.transform().position(), stopped), 0, 1e-3f);
}

TEST_F(CrossTrafficTest, OnlyCarsStopIt) {
  float z = 300;
  for (const char* tag : {"IACar", "cow"}) {
    SCOPED_TRACE(tag);
    // Nothing is destroyed between the cases, so the second pair is set 100 units away from the
    // first.
    z += 100;
    IACarTransversal& car = crossCar(10, z);
    // Overlaps the car from the start: the car's front is at x 8 and the blocker reaches 9.5.
    blocker(tag, {8.5f, 0.2f, z});
    runtime.frames(2);
    EXPECT_EQ(car.getChoco(), std::string(tag) == "IACar");
  }
}

class PoliceCarLightsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& car = runtime.world().createObject("Police");
    lights = &car.addComponent<PoliceCarLights>();
    // Kept off until a test enables it, so that both lights are assigned first and the cycle's
    // time zero is known.
    lights->setEnabled(false);
    red = &runtime.world().createObject("TopRed", &car.transform()).addComponent<engine::Light>();
    blue = &runtime.world().createObject("TopBlue", &car.transform()).addComponent<engine::Light>();
    lights->_TopRed = red;
    lights->_TopBlue = blue;
  }

  // The intensity every 1/1000 s of game time across the given span.
  void stepMs(int ms) { runtime.frames(ms, 0.001); }

  testing_support::TestRuntime runtime;
  PoliceCarLights* lights = nullptr;
  engine::Light* red = nullptr;
  engine::Light* blue = nullptr;
};

TEST_F(PoliceCarLightsTest, FlashesBothLightsTogetherInACycleOfOnePointOhOneSeconds) {
  lights->setEnabled(true);
  struct Sample {
    int atMs;  // since enabling
    float intensity;
  };
  // Dark 0.2 s; then for i = 0..6: 5i for 0.01 s, 2i for 0.04 s (0.5 s at i = 6); again after 1.01 s.
  const std::vector<Sample> samples = {{100, 0},   {245, 0},  {255, 5},  {265, 2},  {305, 10},
                                       {315, 4},   {455, 25}, {465, 10}, {505, 30}, {515, 12},
                                       {1005, 12}, {1015, 0}, {1255, 0}, {1265, 5}, {1275, 2}};
  int now = 0;
  for (const Sample& s : samples) {
    // Sample times count from enabling, so only the difference is stepped. They lie 5 ms inside a
    // phase, clear of its edges: i = 1 flashes from 250 to 260 ms and is read at 255.
    stepMs(s.atMs - now);
    now = s.atMs;
    EXPECT_FLOAT_EQ(red->intensity, s.intensity) << s.atMs;
    EXPECT_FLOAT_EQ(blue->intensity, s.intensity) << s.atMs;
  }
}

TEST_F(PoliceCarLightsTest, DisablingMidCycleLeavesBothLightsWhereTheyWere) {
  lights->setEnabled(true);
  stepMs(515);
  lights->setEnabled(false);
  // Longer than a whole cycle: if it were still running, it would be at 2515 - 2 * 1010 = 495 ms
  // and show 10, not 12.
  stepMs(2000);
  EXPECT_FLOAT_EQ(red->intensity, 12);
  EXPECT_FLOAT_EQ(blue->intensity, 12);
  lights->setEnabled(true);  // starts again from dark
  // Falls in the 0.2 s of darkness, so the 12 left over must have been cleared by the restart.
  stepMs(5);
  EXPECT_FLOAT_EQ(red->intensity, 0);
}

}  // namespace
