/*
 * Checks how a rigidbody turns forces, drag, spin and script moves into motion, one frame at a
 * time. The fixture supplies one crate whose mass, gravity and angular drag are fixed, so expected
 * values can be worked out by hand. A test typically sets a state, steps the runtime and reads
 * velocity or transform back; pushes are read after a step, whereas point velocity and centre of
 * mass are also read without one. The expectations assume that one frame runs exactly one physics
 * step of kStep seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestRuntime.h"

using engine::ForceMode;
using engine::vec3;
using namespace physics_test;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A 2 kg crate floating without gravity, far from anything.
class RigidbodyTest : public ::testing::Test {
 protected:
  // The members below build on one another: the world comes from the runtime, the crate from the
  // world and the body from the crate, so their order matters.
  testing_support::TestRuntime runtime;
  engine::World& world = runtime.world();
  engine::GameObject& crate = box(world, "Crate", {0, 10, 0}, {1, 1, 1});
  engine::Rigidbody& body = crate.addComponent<engine::Rigidbody>();

  void SetUp() override {
    body.setMass(2);
    body.setUseGravity(false);
    // With no angular drag, a spin a test sets is not damped while it runs.
    body.setAngularDrag(0);
  }
};

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step of a push of 10 along x
  };
  // For 2 kg and a push of 10 the speeds are 0.0833, 0.1667, 5 and 10: Force and Impulse divide by
  // the mass, Force and Acceleration multiply by the step.
  const Case cases[] = {{ForceMode::Force, 10 / 2.0f * kStep},
                        {ForceMode::Acceleration, 10 * kStep},
                        {ForceMode::Impulse, 10 / 2.0f},
                        {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    // The cases share one body, so the speed left by the previous case has to be cleared.
    body.setVelocity(vec3(0));
    body.addForce({10, 0, 0}, c.mode);
    runtime.frames(1);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    runtime.frames(1);  // a force lasts one step only
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST_F(RigidbodyTest, RelativeForceAndTorqueTurnWithTheBody) {
  crate.transform().setEulerAngles({0, 90, 0});
  body.addRelativeForce({0, 0, 1}, ForceMode::VelocityChange);  // its forward is world +x now
  // An impulse of 2 on 2 kg adds 1 along z. The arm (1, 0, 0) crossed with (0, 0, 2) gives (0, -2,
  // 0), hence the turn about -y.
  body.addForceAtPosition({0, 0, 2}, crate.transform().position() + vec3(1, 0, 0), ForceMode::Impulse);
  runtime.frames(1);
  EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 1, 1e-4f);
  // Pushed ahead on its right side, it turns to the left: about -y.
  EXPECT_LT(body.angularVelocity().y, -0.1f);
  EXPECT_NEAR(body.angularVelocity().x, 0, 1e-5f);
}

TEST_F(RigidbodyTest, PointVelocityCombinesSpinAndTravel) {
  body.setVelocity({0, 0, 3});
  body.setAngularVelocity({0, 1, 0});
  const vec3 ahead = body.worldCenterOfMass() + vec3(0, 0, 2);
  // Turning about +y carries +z towards +x.
  EXPECT_NEAR(glm::length(body.getPointVelocity(ahead) - vec3(2, 0, 3)), 0, 1e-5f);
}

TEST_F(RigidbodyTest, DragDividesTheVelocityEveryStep) {
  body.setDrag(6);
  body.setVelocity({10, 0, 0});
  runtime.frames(1);
  // 10 / 1.1 is about 9.09. Dividing keeps the sign at whatever drag: 1000 gives 9.09 / 17.7,
  // about 0.51, where subtracting drag times step would throw the body backwards.
  EXPECT_NEAR(body.velocity().x, 10 / (1 + 6 * kStep), 1e-3f);
  body.setDrag(1000);  // "hold it": next to nothing survives a step
  runtime.frames(1);
  EXPECT_LT(body.velocity().x, 0.6f);
}

TEST_F(RigidbodyTest, FrozenRotationIgnoresTorqueAndSpin) {
  body.setFreezeRotation(true);
  body.addTorque({0, 50, 0}, ForceMode::VelocityChange);
  body.setAngularVelocity({0, 3, 0});
  // Pushes off centre, so it would both move and turn a free body; here only the travel may
  // remain, 10 / 2 = 5 along z.
  body.addForceAtPosition({0, 0, 10}, crate.transform().position() + vec3(1, 0, 0), ForceMode::Impulse);
  const engine::quat before = crate.transform().rotation();
  runtime.frames(5);
  EXPECT_EQ(body.angularVelocity(), vec3(0));
  // The absolute value is needed because a quaternion and its negative stand for the same
  // rotation.
  EXPECT_NEAR(std::fabs(glm::dot(before, crate.transform().rotation())), 1, 1e-6f);
  EXPECT_GT(body.velocity().z, 1);
}

TEST_F(RigidbodyTest, CenterOfMassDefaultsToTheColliderCentreAndCanBeSet) {
  crate.getComponent<engine::BoxCollider>()->setCenter({0, 1, 0});
  // Takes the centre from the collider again after its centre was moved.
  body.resetCenterOfMass();
  EXPECT_NEAR(glm::length(body.centerOfMass() - vec3(0, 1, 0)), 0, 1e-5f);
  body.setCenterOfMass({0, 0.1f, 0});
  // The crate sits at y 10, so a local offset of 0.1 lands at 10.1.
  EXPECT_NEAR(glm::length(body.worldCenterOfMass() - vec3(0, 10.1f, 0)), 0, 1e-5f);
  // Spinning about its centre of mass leaves that point where it is.
  body.setAngularVelocity({0, 0, 2});
  // Thirty steps at 2 radians per second make a turn of about 1 radian, enough to show drift if
  // the body turned about its origin instead.
  runtime.frames(30);
  EXPECT_NEAR(glm::length(body.worldCenterOfMass() - vec3(0, 10.1f, 0)), 0, 1e-3f);
}

TEST_F(RigidbodyTest, ScriptMovesTeleportAndMovePositionTakesEffectNextStep) {
  body.setVelocity({0, 0, 6});
  crate.transform().setPosition({5, 10, 0});
  runtime.frames(1);
  EXPECT_NEAR(crate.transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(crate.transform().position().z, 6 * kStep, 1e-4f);  // the velocity survives the jump
  body.movePosition({-5, 10, 0});
  // The request is still pending here, so the transform has not changed.
  EXPECT_NEAR(crate.transform().position().x, 5, 1e-4f);
  runtime.frames(1);
  EXPECT_NEAR(crate.transform().position().x, -5, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
  body.setIsKinematic(true);
  // The faces start 1.2 - 1 = 0.2 apart, so the crate, moving 0.1 a step, reaches the ball after
  // about two steps and pushes it for the rest.
  engine::GameObject& ball = box(world, "Ball", {1.2f, 10, 0}, {1, 1, 1});
  auto& pushed = ball.addComponent<engine::Rigidbody>();
  pushed.setUseGravity(false);
  for (int i = 0; i < 10; ++i) {
    crate.transform().translate({0.1f, 0, 0});
    runtime.frames(1);
  }
  EXPECT_NEAR(crate.transform().position().x, 1, 1e-4f);
  // No velocity was set: 0.1 a step at 60 steps a second comes to 6.
  EXPECT_NEAR(body.velocity().x, 6, 0.1f);  // its motion, 0.1 a step
  EXPECT_GT(ball.transform().position().x, 1.6f);
  EXPECT_GT(pushed.velocity().x, 1);
}

TEST_F(RigidbodyTest, SettingsSurviveLeavingAndRejoiningTheSimulation) {
  body.setVelocity({1, 2, 3});
  body.setEnabled(false);
  EXPECT_FALSE(body.inSimulation());
  EXPECT_EQ(crate.getComponent<engine::Collider>()->attachedRigidbody(), nullptr);  // script-moved meanwhile
  runtime.frames(10);
  // Had the body still been simulated, its upward speed of 2 would have raised it by 10 * 2 / 60,
  // about 0.33.
  EXPECT_FLOAT_EQ(crate.transform().position().y, 10);
  body.setEnabled(true);
  EXPECT_NEAR(glm::length(body.velocity() - vec3(1, 2, 3)), 0, 1e-5f);
  EXPECT_FLOAT_EQ(body.mass(), 2);
  EXPECT_EQ(crate.getComponent<engine::Collider>()->attachedRigidbody(), &body);
  runtime.frames(1);
  // The restored velocity acts from the first step after rejoining, with no catching up for the
  // ten frames spent outside.
  EXPECT_NEAR(crate.transform().position().y, 10 + 2 * kStep, 1e-4f);
}

}  // namespace
