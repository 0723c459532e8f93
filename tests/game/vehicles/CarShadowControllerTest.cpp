/*
 * Makes the shadow a child of the car, poses the car, runs one frame and checks that the shadow
 * keeps the car's x, z and heading but not its height, pitch or roll. One world serves all poses,
 * so each starts from where the last left the shadow.
 */
#include <gtest/gtest.h>

#include "game/vehicles/CarShadowController.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(CarShadowController, StaysFlatOnTheRoadUnderTheCarTurnedWithItsHeadingOnly) {
  testing_support::TestRuntime t;
  auto& car = t.world().createObject("Car");
  auto& shadow = t.world().createObject("Shadow", &car.transform());
  shadow.addComponent<CarShadowController>();

  struct Pose {
    engine::vec3 position, angles;
  };
  const std::vector<Pose> poses = {
      {{5, 0.4f, 100}, {0, 0, 0}},
      {{7, 0.5f, 130}, {3, 20, 0}},      // nose dipped while turning right
      {{2, 0.2f, 160}, {350, 340, 12}},  // lifted, turning left, rolled
  };
  for (const auto& pose : poses) {
    car.transform().setPosition(pose.position);
    car.transform().setEulerAngles(pose.angles);
    t.frames(1);
    const auto at = shadow.transform().position();
    EXPECT_FLOAT_EQ(at.x, pose.position.x);
    EXPECT_FLOAT_EQ(at.y, 0.05f);
    EXPECT_FLOAT_EQ(at.z, pose.position.z);
    const engine::vec3 up = shadow.transform().up();
    EXPECT_NEAR(up.y, 1, 1e-5f);
    const engine::vec3 forward = shadow.transform().forward();
    // atan2 of x and z gives the heading alone: pitch shortens both by the same factor, so a
    // dipped nose does not change the angle.
    const engine::vec3 carForward = car.transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    // Same heading in the road plane.
    EXPECT_NEAR(std::atan2(forward.x, forward.z), std::atan2(carForward.x, carForward.z), 1e-4f);
  }
}

}  // namespace
