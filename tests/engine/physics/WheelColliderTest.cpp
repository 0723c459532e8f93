#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestRuntime.h"

using engine::vec3;
using namespace physics_test;

namespace {

class WheelColliderTest : public ::testing::Test {
 protected:
  testing_support::TestRuntime runtime;
  engine::World& world = runtime.world();
  void SetUp() override { ground(world); }
};

TEST_F(WheelColliderTest, CarComesToRestOnItsSuspension) {
  Car parked = car(world, {0, 0.3f, 0});
  runtime.frames(180);
  const float restingHeight = parked.root->transform().position().y;
  runtime.frames(60);
  // Settled: held up by the wheels above the road, not sinking, not bouncing.
  EXPECT_NEAR(parked.root->transform().position().y, restingHeight, 1e-3f);
  EXPECT_LT(std::fabs(parked.body->velocity().y), 0.01f);
  EXPECT_GT(parked.root->getComponent<engine::BoxCollider>()->bounds().min.y, 0.1f);  // the shell clear of the road
  for (engine::WheelCollider* wheel : parked.wheels) {
    ASSERT_TRUE(wheel->isGrounded());
    engine::WheelHit hit;
    ASSERT_TRUE(wheel->getGroundHit(hit));
    // Each wheel carries about a quarter of the car's weight.
    EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 150);
    EXPECT_NEAR(wheel->rpm(), 0, 1);
    vec3 position;
    engine::quat rotation;
    wheel->getWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.35f, 0.02f);  // the tyre sits on the road
  }
}

TEST_F(WheelColliderTest, RearDriveAcceleratesAlongTheHeadingAndReportsRpm) {
  for (float yaw : {0.0f, 30.0f, -90.0f}) {
    SCOPED_TRACE(yaw);
    Car driven = car(world, {20 * yaw / 30, 0.3f, 0}, yaw);
    runtime.frames(60);  // settle
    const vec3 start = driven.root->transform().position();
    for (int frame = 0; frame < 120; ++frame) {
      driven.wheels[2]->setMotorTorque(600);
      driven.wheels[3]->setMotorTorque(600);
      runtime.frames(1);
    }
    const vec3 heading = driven.root->transform().forward();
    const vec3 velocity = driven.body->velocity();
    const float speed = glm::dot(velocity, heading);
    // 2 x 600 N m over 0.35 m on 1000 kg: about 3.4 units/s^2 for 2 s.
    EXPECT_GT(speed, 5.0f);
    EXPECT_LT(speed, 8.0f);
    EXPECT_LT(glm::length(velocity - heading * speed), 0.05f * speed);  // no drift off the heading
    EXPECT_GT(glm::dot(driven.root->transform().position() - start, heading), 5.0f);
    for (engine::WheelCollider* wheel : driven.wheels) {
      EXPECT_NEAR(wheel->rpm(), speed / (2 * glm::pi<float>() * 0.35f) * 60, 5);
    }
    world.destroy(*driven.root);
    runtime.frames(1);
  }
}

TEST_F(WheelColliderTest, BrakesStopTheCarWithoutDrivingItBack) {
  Car rolling = car(world, {0, 0.3f, 0});
  runtime.frames(30);
  rolling.body->setVelocity({0, 0, 10});
  for (int frame = 0; frame < 180; ++frame) {
    for (engine::WheelCollider* wheel : rolling.wheels) wheel->setBrakeTorque(2000);
    runtime.frames(1);
  }
  EXPECT_NEAR(rolling.body->velocity().z, 0, 0.05f);
  EXPECT_GT(rolling.root->transform().position().z, 2.0f);
  EXPECT_NEAR(rolling.wheels[0]->rpm(), 0, 1);
}

TEST_F(WheelColliderTest, WheelOffTheGroundHangsAtFullTravelAndSpinsUnderTorque) {
  Car lifted = car(world, {0, 5, 0});
  lifted.body->setUseGravity(false);
  lifted.wheels[2]->setMotorTorque(50);
  runtime.frames(10);
  EXPECT_FALSE(lifted.wheels[2]->isGrounded());
  engine::WheelHit hit;
  EXPECT_FALSE(lifted.wheels[2]->getGroundHit(hit));
  EXPECT_GT(lifted.wheels[2]->rpm(), 0);
  vec3 position;
  engine::quat rotation;
  lifted.wheels[2]->getWorldPose(position, rotation);
  EXPECT_NEAR(position.y, lifted.root->transform().position().y + 0.5f - 0.2f, 1e-3f);
}

// A car thrown down onto the road (as a playing car is from above its height limit)
// lands on its wheels and stays there: the suspension takes the fall without
// throwing the car back up, however hard it lands.
TEST_F(WheelColliderTest, CarSlammedDownLandsWithoutBouncing) {
  for (float fall : {5.0f, 20.0f, 40.0f}) {
    SCOPED_TRACE(fall);
    Car dropped = car(world, {30 * fall / 20, 0.3f, 0});
    runtime.frames(180);
    const float resting = dropped.root->transform().position().y;
    dropped.root->transform().setPosition({30 * fall / 20, resting + 0.4f, 0});
    dropped.body->setVelocity({0, -fall, 0});
    float highest = -1;
    bool landed = false;
    for (int frame = 0; frame < 120; ++frame) {
      runtime.frames(1);
      const float y = dropped.root->transform().position().y;
      landed = landed || y < resting;
      if (landed) highest = std::max(highest, y);
    }
    ASSERT_TRUE(landed);
    EXPECT_LT(highest, resting + 0.05f);
    EXPECT_NEAR(dropped.root->transform().position().y, resting, 0.01f);
    for (engine::WheelCollider* wheel : dropped.wheels) EXPECT_TRUE(wheel->isGrounded());
    world.destroy(*dropped.root);
  }
}

// The ground under a car at rest changes in each way the world can change it; in the
// next step every wheel stands on what is under it then, or on nothing.
TEST(WheelGround, FollowsWhatLiesUnderTheWheelsNow) {
  struct Case {
    const char* what;
    void (*change)(engine::World& world, engine::GameObject& road);
    const char* underWheels;  // nullptr: in the air
  };
  const Case cases[] = {
      {"a plate laid on the road", [](engine::World& w, engine::GameObject&) { box(w, "Plate", {0, 0, 0}, {10, 0.1f, 10}); },
       "Plate"},
      {"a plate made ready and switched on",
       [](engine::World& w, engine::GameObject&) {
         engine::GameObject& plate = w.createObject("Plate");
         plate.setActive(false);
         plate.addComponent<engine::BoxCollider>().setSize({10, 0.1f, 10});
         plate.setActive(true);
       },
       "Plate"},
      {"a trigger laid on the road",
       [](engine::World& w, engine::GameObject&) { box(w, "Gate", {0, 0, 0}, {10, 0.1f, 10}, true); }, "Ground"},
      {"the road destroyed", [](engine::World& w, engine::GameObject& road) { w.destroy(road); }, nullptr},
      {"the road moved away", [](engine::World&, engine::GameObject& road) { road.transform().translate({0, 0, 500}); },
       nullptr},
      {"the road's collider off",
       [](engine::World&, engine::GameObject& road) { road.getComponent<engine::BoxCollider>()->setEnabled(false); },
       nullptr},
      {"the road swapped for another",
       [](engine::World& w, engine::GameObject& road) {
         w.destroy(road);
         box(w, "New road", {0, -0.45f, 0}, {400, 1, 400});
       },
       "New road"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TestRuntime runtime;
    engine::World& world = runtime.world();
    engine::GameObject& road = ground(world);
    Car parked = car(world, {0, 0.3f, 0});
    runtime.frames(120);
    c.change(world, road);
    runtime.frames(1);
    for (engine::WheelCollider* wheel : parked.wheels) {
      engine::WheelHit hit;
      ASSERT_EQ(wheel->getGroundHit(hit), c.underWheels != nullptr);
      if (c.underWheels) { EXPECT_EQ(hit.collider()->gameObject().name(), c.underWheels); }
    }
  }
}

// The same input gives the same run, to the bit: a car driving and steering through
// traffic boxes, twice, in two runtimes.
TEST(PhysicsDeterminism, SameInputSamePoses) {
  auto drive = [] {
    testing_support::TestRuntime runtime;
    engine::World& world = runtime.world();
    ground(world, 2000);
    Car driven = car(world, {0, 0.3f, 0});
    for (int i = 0; i < 6; ++i) box(world, "Traffic", {(i % 3) * 2.0f - 2, 0.9f, 30.0f + i * 12}, {2, 1.2f, 4});
    for (int frame = 0; frame < 300; ++frame) {
      driven.wheels[2]->setMotorTorque(900);
      driven.wheels[3]->setMotorTorque(900);
      driven.wheels[0]->setSteerAngle(frame % 120 < 60 ? 4.0f : -4.0f);
      driven.wheels[1]->setSteerAngle(frame % 120 < 60 ? 4.0f : -4.0f);
      runtime.frames(1);
    }
    const vec3 p = driven.root->transform().position();
    const engine::quat q = driven.root->transform().rotation();
    return std::vector<float>{p.x, p.y, p.z, q.w, q.x, q.y, q.z, driven.wheels[2]->rpm()};
  };
  const std::vector<float> first = drive();
  EXPECT_GT(first[2], 20.0f);  // it got somewhere
  EXPECT_EQ(drive(), first);
}

}  // namespace
