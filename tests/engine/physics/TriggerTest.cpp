#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestRuntime.h"

using engine::vec3;
using namespace physics_test;

namespace {

// A trigger volume 4 deep at z = 10, and a script-moved box that drives through it.
class TriggerTest : public ::testing::Test {
 protected:
  testing_support::TestRuntime runtime;
  engine::World& world = runtime.world();
  engine::GameObject& gate = box(world, "Gate", {0, 1, 10}, {20, 4, 4}, true);
  Recorder& gateLog = gate.addComponent<Recorder>();

  void drive(engine::GameObject& object, int frames, float perFrame = 0.5f) {
    for (int i = 0; i < frames; ++i) {
      object.transform().translate({0, 0, perFrame});
      runtime.frames(1);
    }
  }
};

TEST_F(TriggerTest, EnterAndExitOnceEachAsTheOverlapBeginsAndEnds) {
  engine::GameObject& car = box(world, "Car", {0, 1, 0}, {2, 1, 4});
  Recorder& carLog = car.addComponent<Recorder>();
  drive(car, 10);  // front at z 7: not yet in
  EXPECT_TRUE(gateLog.log.empty());
  drive(car, 4);  // front at z 9: in
  ASSERT_EQ(gateLog.log.size(), 1u);
  EXPECT_EQ(gateLog.log[0].event, "trigger enter");
  EXPECT_EQ(gateLog.log[0].other, "Car");
  drive(car, 10);  // inside all the way
  EXPECT_EQ(gateLog.log.size(), 1u);
  drive(car, 20);  // out the far side
  ASSERT_EQ(gateLog.log.size(), 2u);
  EXPECT_EQ(gateLog.log[1].event, "trigger exit");
  // Both sides hear it.
  ASSERT_EQ(carLog.log.size(), 2u);
  EXPECT_EQ(carLog.log[0].event, "trigger enter");
  EXPECT_EQ(carLog.log[0].other, "Gate");
  EXPECT_EQ(carLog.log[1].event, "trigger exit");
}

TEST_F(TriggerTest, TriggerCarriedByABodySensesWhatItPasses) {
  engine::GameObject& car = box(world, "Car", {0, 1, 20}, {2, 1, 4});
  engine::GameObject& sensor = box(world, "Sensor", {0, 0, 0}, {6, 2, 6}, true, &car.transform());
  sensor.transform().setLocalPosition({0, 0, 0});
  Recorder& sensorLog = sensor.addComponent<Recorder>();
  auto& body = car.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  engine::GameObject& parked = box(world, "Parked", {3, 1, 40}, {2, 1, 4});
  body.setVelocity({0, 0, 30});
  runtime.frames(60);
  // The gate does not see the sensor (triggers sense solids only), nor the sensor its own car.
  EXPECT_EQ(gateLog.log.size(), 0u);
  ASSERT_EQ(sensorLog.log.size(), 2u);
  EXPECT_EQ(sensorLog.log[0].event, "trigger enter");
  EXPECT_EQ(sensorLog.log[0].other, "Parked");
  EXPECT_EQ(sensorLog.log[1].event, "trigger exit");
  EXPECT_GT(car.transform().position().z, 45.0f);
  EXPECT_EQ(parked.transform().position().z, 40.0f);
}

TEST_F(TriggerTest, ColliderThatLeavesGetsNoExitAndEntersAgainWhenBack) {
  engine::GameObject& car = box(world, "Car", {0, 1, 10}, {2, 1, 4});
  runtime.frames(2);
  ASSERT_EQ(gateLog.count("trigger enter"), 1);
  auto* collider = car.getComponent<engine::BoxCollider>();
  collider->setEnabled(false);
  runtime.frames(2);
  collider->setEnabled(true);
  runtime.frames(2);
  car.setActive(false);
  runtime.frames(2);
  car.setActive(true);
  runtime.frames(2);
  world.destroy(car);
  runtime.frames(2);
  EXPECT_EQ(gateLog.count("trigger enter"), 3);
  EXPECT_EQ(gateLog.count("trigger exit"), 0);
}

// Overlaps that begin in one step are reported in the order the colliders were made,
// however they lie in space.
TEST_F(TriggerTest, OverlapsBeginningTogetherComeInTheOrderTheCollidersWereMade) {
  std::vector<std::string> journal;
  world.destroy(gateLog);
  gate.addComponent<Witness>(journal);
  const char* names[] = {"Far", "Near", "Middle", "Left", "Right"};
  const float spots[] = {8, -8, 0, -4, 4};
  for (int i = 0; i < 5; ++i) box(world, names[i], {spots[i], 1, 20}, {1, 1, 1});
  runtime.frames(2);
  gate.transform().setPosition({0, 1, 20});  // onto all of them at once
  runtime.frames(1);
  const std::vector<std::string> expected = {"Gate trigger enter Far", "Gate trigger enter Near",
                                             "Gate trigger enter Middle", "Gate trigger enter Left",
                                             "Gate trigger enter Right"};
  EXPECT_EQ(journal, expected);
}

TEST_F(TriggerTest, DestroyingTheOtherSideInAHandlerStopsItsReport) {
  // The gate's first listener removes the car; the second listener of the gate and
  // the car itself never hear of it.
  struct Remover : engine::Component {
    void onTriggerEnter(engine::Collider& other) override { engine::world().destroy(other.gameObject()); }
  };
  std::vector<std::string> journal;
  world.destroy(gateLog);
  gate.addComponent<Remover>();
  gate.addComponent<Witness>(journal);
  engine::GameObject& car = box(world, "Car", {0, 1, 10}, {2, 1, 4});
  car.addComponent<Witness>(journal);
  runtime.frames(3);
  EXPECT_EQ(world.find("Car"), nullptr);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
