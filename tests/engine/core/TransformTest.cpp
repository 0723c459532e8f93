/*
 * Checks the rotation conventions, the way poses pass from parent to child, and the camera's
 * conversion between screen points and rays. Expected values are worked out by hand with angles in
 * degrees, y up and z forward, and are compared component by component with a small tolerance,
 * because rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "tests/support/TestRuntime.h"

using engine::quatFromEuler;
using engine::vec3;
using testing_support::TestRuntime;

namespace {

void expectNear(const vec3& actual, const vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Rotation, AnglesFollowTheWorldConventions) {
  struct Case {
    vec3 angles;
    vec3 vector;
    vec3 expected;
  };
  // The last two cases settle the order of turns. Pitching first sends +z to -y, which yaw leaves
  // alone; yawing first would send it to +x, where the pitch about x would leave it.
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw turns +z towards +x
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch dips the nose
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll lifts +x
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch first, then yaw about world y
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll first, then yaw
  };
  for (const Case& c : cases) expectNear(quatFromEuler(c.angles) * c.vector, c.expected);
}

TEST(Rotation, AnglesReadBackInZeroTo360) {
  const vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 350, 0}, {45, 270, 5}, {0, -90, 0}, {300, 0, 0}};
  for (const vec3& angles : cases) {
    const vec3 back = engine::eulerFromQuat(quatFromEuler(angles));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Same rotation, whatever the representation.
    expectNear(quatFromEuler(back) * vec3{0.3f, 0.5f, 0.8f}, quatFromEuler(angles) * vec3{0.3f, 0.5f, 0.8f});
  }
  expectNear(engine::eulerFromQuat(quatFromEuler({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

TEST(TransformTree, ChildrenFollowTheirParentAndKeepWorldPoseWhenReparented) {
  TestRuntime t;
  auto& parent = t.world().createObject("parent").transform();
  auto& child = t.world().createObject("child", &parent).transform();
  child.setLocalPosition({0, 0, 2});
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  // The local offset of 2 is doubled by the parent's scale and turned towards +x by its yaw,
  // giving 10 + 4 = 14. The inverse below undoes both and returns to 2.
  expectNear(child.position(), {14, 0, 0});
  expectNear(child.forward(), {1, 0, 0});
  expectNear(parent.inverseTransformPoint(child.position()), {0, 0, 2});

  // The child itself is not touched here, yet its version must rise, or code that compares
  // versions would miss a move made through the parent.
  const auto versionBefore = child.version();
  parent.translate({0, 0, 1});  // along its own forward: world +x
  EXPECT_GT(child.version(), versionBefore);
  expectNear(child.position(), {15, 0, 0});

  // Leaving the parent rewrites the local values so that the world position and direction stay as
  // they were.
  child.setParent(nullptr);
  expectNear(child.position(), {15, 0, 0});
  expectNear(child.forward(), {1, 0, 0});

  // Rotating about its own x axis pitches the object whatever its yaw.
  child.rotate(vec3{1, 0, 0}, 90.0f);
  expectNear(child.forward(), {0, -1, 0});
  EXPECT_EQ(parent.find("child"), nullptr);
}

TEST(TransformTree, LookAtAndDeactivatingAParentReachesChildren) {
  TestRuntime t;
  auto& eye = t.world().createObject("eye").transform();
  eye.lookAt({5, 0, 0});
  expectNear(eye.forward(), {1, 0, 0});
  expectNear(eye.up(), {0, 1, 0});
  auto& kid = t.world().createObject("kid", &eye);
  // The child keeps its own active flag and is inactive only through its parent. Finding goes by
  // the state in the hierarchy, so the child is not found.
  eye.gameObject().setActive(false);
  EXPECT_TRUE(kid.activeSelf());
  EXPECT_FALSE(kid.activeInHierarchy());
  EXPECT_EQ(t.world().find("kid"), nullptr);
}

TEST(CameraRays, ThroughTheCentreAndTheCornersOfTheScreen) {
  TestRuntime t;
  t.runtime().screen() = {1280, 768, 96};
  auto& object = t.world().createObject("Main Camera");
  auto& camera = object.addComponent<engine::Camera>();
  object.transform().setPosition({0, 2, 0});
  const auto centre = camera.screenPointToRay({640, 384});
  expectNear(centre.direction, {0, 0, 1});
  const auto topRight = camera.screenPointToRay({1280, 768});
  EXPECT_GT(topRight.direction.x, 0);
  EXPECT_GT(topRight.direction.y, 0);
  // A round trip: a point 10 units along the corner ray must project back onto the corner it came
  // from, within half a pixel.
  const vec3 seen = camera.worldToScreenPoint(topRight.at(10));
  EXPECT_NEAR(seen.x, 1280, 0.5);
  EXPECT_NEAR(seen.y, 768, 0.5);

  camera.orthographic = true;
  camera.orthographicSize = 5;
  const auto ortho = camera.screenPointToRay({1280, 384});
  expectNear(ortho.direction, {0, 0, 1});
  // The orthographic size is half the view's height, so the right edge lies at 5 * 1280 / 768,
  // about 8.33. Here the ray's origin moves with the screen point and its direction stays the
  // same.
  EXPECT_NEAR(ortho.origin.x, 5.0f * 1280 / 768, 1e-3);
}

}  // namespace
