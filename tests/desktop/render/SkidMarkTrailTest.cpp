#include <gtest/gtest.h>

#include "content/meshes/Primitives.h"
#include "desktop/render/RenderCollector.h"
#include "engine/render/Camera.h"
#include "tests/support/TestRuntime.h"

namespace {

using desktop::SkidMarkTrail;

// A skid mark as the game shows one under a wheel, driven along the road.
class SkidMarkTrailTest : public ::testing::Test {
 protected:
  SkidMarkTrailTest() {
    engine::GameObject& eye = t_.world().createObject("Main Camera");
    eye.transform().setPosition({0, 5, -10});
    eye.addComponent<engine::Camera>();
    engine::GameObject& plane = t_.world().createObject("Mark", &mark_.transform());
    plane.addComponent<engine::MeshRenderer>().mesh = content::meshes::plane({0.3f, 1.4f});
  }
  void drive(float fromZ, float toZ, float stepZ) {
    for (float z = fromZ; z <= toZ + 1e-4f; z += stepZ) {
      mark_.transform().setPosition({1, 0, z});
      collect();
    }
  }
  std::size_t collect(float dt = 1.0f / 60.0f) {
    collector_.collect(t_.world(), t_.runtime().environment(), 1280, 768, dt, frame_);
    return frame_.passes.at(0).quads.empty() ? 0 : frame_.passes[0].quads[0].count;
  }

  testing_support::TestRuntime t_;
  engine::GameObject& mark_ = t_.world().createObject("SkidMark");
  desktop::RenderCollector collector_{nullptr};
  desktop::RenderFrame frame_;
};

TEST_F(SkidMarkTrailTest, ShownMarksLeaveRubberWhereTheyWentUntilItFades) {
  drive(0, 10, 0.5f);
  EXPECT_EQ(collector_.skidMarks().segments(), 20u) << "one piece per half metre driven";
  ASSERT_GT(collect(), 0u);
  // The rubber stays on the road: every corner is along the path, at road height.
  for (std::size_t i = 0; i < frame_.quadVertices.size() && i < 120; ++i) {
    const engine::vec3& p = frame_.quadVertices[i].position;
    EXPECT_NEAR(p.x, 1, SkidMarkTrail::kWidth);
    EXPECT_GE(p.z, -1e-4f);
    EXPECT_LE(p.z, 10 + 1e-4f);
    EXPECT_NEAR(p.y, 0, 0.05f);
  }

  // The wheel grips again: no mark, no new rubber, the old one stays.
  mark_.setActive(false);
  drive(10, 20, 0.5f);
  mark_.setActive(true);
  drive(30, 32, 0.5f);  // and skids again farther on: a new strip, not a line across
  EXPECT_EQ(collector_.skidMarks().segments(), 24u);

  mark_.transform().setPosition({1, 0, 60});  // a revive moves the car: no streak
  collect();
  EXPECT_EQ(collector_.skidMarks().segments(), 24u);

  mark_.setActive(false);
  for (int i = 0; i < 3; ++i) collect(SkidMarkTrail::kLifetime / 2);
  EXPECT_EQ(collector_.skidMarks().segments(), 0u) << "old rubber fades away";
  EXPECT_EQ(collect(), 0u);
}

TEST_F(SkidMarkTrailTest, RubberGoesWithTheCarThatLeftIt) {
  drive(0, 5, 0.5f);
  ASSERT_EQ(collector_.skidMarks().segments(), 10u);
  t_.world().destroy(mark_);  // the run is over: a new one starts on a clean road
  t_.frames(1);
  collect();
  EXPECT_EQ(collector_.skidMarks().segments(), 0u);
}

}  // namespace
