/*
 * Checks that moving bodies, and objects parented to them, are drawn at a pose blended between the
 * last two physics steps. A test moves the car with step(), hands the world to the interpolator
 * with capture() and a fraction of the way to the newest step, then asks drawnAt() for the result.
 * The capture has to follow the move, since it is what reads the world.
 */
#include <gtest/gtest.h>

#include "content/meshes/Primitives.h"
#include "desktop/render/PoseInterpolator.h"
#include "desktop/render/RenderCollector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/support/TestRuntime.h"

namespace {

using desktop::PoseInterpolator;

constexpr double kStep = 1.0 / 60.0;

class PoseInterpolatorTest : public ::testing::Test {
 protected:
  PoseInterpolatorTest() {
    car_.addComponent<engine::Rigidbody>();
    wheel_.transform().setParent(&car_.transform());
    wheel_.transform().setLocalPosition({1, 0, 0});
    car_.transform().setPosition({0, 0, 0});
  }
  // One physics step that left the car at `position`, turned `yaw` degrees.
  void step(const engine::vec3& position, float yaw) {
    car_.transform().setPositionAndRotation(position, engine::quatFromEuler({0, yaw, 0}));
    ++steps_;
  }
  // The time grows by 1/60 s a step and stands still between captures of the same step, so a test
  // can change the fraction alone.
  void capture(double fraction) { poses_.capture(t_.world(), steps_ * kStep, fraction); }
  engine::vec3 drawnAt(const engine::GameObject& object) const {
    const engine::Transform& t = object.transform();
    // The object's present pose goes in as well; for the sign, which no body carries, exactly that
    // pose comes back.
    return poses_.drawn(t, {t.position(), t.rotation()}).position;
  }

  // Declared first: the three objects are made in its world, and members are torn down in reverse
  // order, so it outlives the interpolator.
  testing_support::TestRuntime t_;
  engine::GameObject& car_ = t_.world().createObject("Car");
  engine::GameObject& wheel_ = t_.world().createObject("Wheel");
  engine::GameObject& sign_ = t_.world().createObject("Sign");
  PoseInterpolator poses_;
  int steps_ = 0;
};

TEST_F(PoseInterpolatorTest, BodiesAndWhatTheyCarryAreDrawnBetweenTheLastTwoSteps) {
  step({0, 0, 0}, 0);
  capture(0.5);
  EXPECT_NEAR(glm::distance(drawnAt(car_), {0, 0, 0}), 0, 1e-5) << "a new body is drawn where it is";

  step({0, 0, 1}, 90);  // one metre forward, a quarter turn to the right
  capture(0.5);
  EXPECT_NEAR(glm::distance(drawnAt(car_), {0, 0, 0.5f}), 0, 1e-4);
  // Half a quarter turn: the wheel one metre to the car's right points 45 degrees off.
  const engine::vec3 wheel = drawnAt(wheel_) - drawnAt(car_);
  // At 45 degrees of yaw the local offset (1, 0, 0) becomes (cos 45, 0, -sin 45), about (0.707, 0,
  // -0.707).
  EXPECT_NEAR(wheel.x, std::sqrt(0.5f), 1e-3);
  EXPECT_NEAR(wheel.z, -std::sqrt(0.5f), 1e-3);
  sign_.transform().setPosition({5, 0, 5});
  EXPECT_NEAR(glm::distance(drawnAt(sign_), {5, 0, 5}), 0, 1e-5) << "what no body carries stays put";

  // Later in the same step, no new step: further along.
  capture(1.0);
  EXPECT_NEAR(glm::distance(drawnAt(car_), {0, 0, 1}), 0, 1e-4);

  // The renderer draws the carried mesh where the interpolator says.
  auto& renderer = wheel_.addComponent<engine::MeshRenderer>();
  renderer.mesh = content::meshes::box({0.2f, 0.2f, 0.2f});
  engine::GameObject& eye = t_.world().createObject("Main Camera");
  eye.transform().setPosition({0, 2, -10});
  eye.addComponent<engine::Camera>();
  step({0, 0, 2}, 90);
  capture(0.25);
  desktop::RenderCollector collector(nullptr);
  desktop::RenderFrame frame;
  collector.collect(t_.world(), t_.runtime().environment(), 1280, 768, 1.0f / 60.0f, frame, &poses_);
  ASSERT_EQ(frame.instances.size(), 1u);
  EXPECT_NEAR(glm::distance(engine::vec3(frame.instances[0].positionFill), drawnAt(wheel_)), 0, 1e-4);
  EXPECT_NEAR(frame.instances[0].positionFill.z, 1.25f - 1.0f, 1e-3)
      << "a quarter of the way, the wheel a metre behind";
}

TEST_F(PoseInterpolatorTest, AFollowingCameraKeepsTheCarStillOnScreen) {
  engine::GameObject& eye = t_.world().createObject("Main Camera");
  eye.addComponent<engine::Camera>();
  for (int i = 0; i < 4; ++i) {
    step({0, 0, 1.5f * static_cast<float>(i)}, 0);
    eye.transform().setPosition(car_.transform().position() + engine::vec3{0, 3, -6});  // the chase view
    for (const double fraction : {0.0, 0.3, 0.8}) {
      capture(fraction);
      EXPECT_NEAR(glm::distance(drawnAt(car_) - drawnAt(eye), {0, -3, 6}), 0, 1e-4) << "step " << i;
    }
  }
  // The last step took the car from z 3 to 4.5; 0.8 of the way is 4.2, and the view 6 behind it is
  // at -1.8.
  EXPECT_NEAR(drawnAt(eye).z, 1.5f * 2.8f - 6, 1e-4) << "the view itself moves between the steps";
}

TEST_F(PoseInterpolatorTest, JumpsAreDrawnAtOnceAndGoneBodiesAreForgotten) {
  step({0, 0, 0}, 0);
  capture(0);
  step({0, 0, 40}, 0);  // a revive puts the car back on the road
  // A blend would draw the car at z 4, a tenth of the way; it is expected at 40.
  capture(0.1);
  EXPECT_NEAR(glm::distance(drawnAt(car_), {0, 0, 40}), 0, 1e-5);
  EXPECT_EQ(poses_.bodies(), 1u);

  t_.world().destroy(car_);
  t_.frames(1);
  // Counted by hand, because step() would write to the transform of the destroyed car.
  ++steps_;
  capture(0.5);
  EXPECT_EQ(poses_.bodies(), 0u);
}

}  // namespace
