// At night the flat ground takes its light from a bake made for the camera at a
// fraction of the screen's resolution, everything else weighs its lamps fragment by
// fragment: both must look alike.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/meshes/Primitives.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::vec3;
using testing_support::GlTestWindow;

// A dark road under two rows of street lamps, with a car's head and tail lamps on it
// when `carLamps`, seen from behind and above as in a run; the ground at `height`.
desktop::Image nightRoad(float height, bool carLamps) {
  testing_support::TestRuntime t;
  engine::GameObject& eye = t.world().createObject("Main Camera");
  eye.transform().setPosition({10, 4, -12});
  eye.transform().lookAt({10, 0, 20});
  eye.addComponent<engine::Camera>().backgroundColor = {0.02f, 0.03f, 0.07f, 1};
  t.runtime().environment().ambient = {0.08f, 0.09f, 0.14f, 1};
  engine::GameObject& road = t.world().createObject("Road");
  road.transform().setPosition({10, height, 100});
  road.addComponent<engine::MeshRenderer>().mesh = content::meshes::plane({40, 240}, 1, {0.3f, 0.3f, 0.32f, 1});
  auto lamp = [&](const vec3& at, engine::LightType type, const engine::vec4& colour, float intensity, float range) {
    engine::GameObject& object = t.world().createObject("Lamp");
    object.transform().setPosition(at);
    object.transform().setEulerAngles({8, 0, 0});
    auto& light = object.addComponent<engine::Light>();
    light.type = type;
    light.color = colour;
    light.intensity = intensity;
    light.range = range;
    light.spotAngle = 50;
    return &light;
  };
  for (int i = 0; i < 6; ++i) {
    for (float x : {-2.0f, 22.0f}) lamp({x, 8, 40.0f * i}, engine::LightType::Point, {1, 0.85f, 0.6f, 1}, 1.6f, 35);
  }
  if (carLamps) {
    for (float x : {9.2f, 10.8f}) {
      lamp({x, 0.7f, 4}, engine::LightType::Spot, {1, 0.95f, 0.8f, 1}, 3, 45);
      lamp({x, 0.8f, -0.3f}, engine::LightType::Point, {1, 0.08f, 0.05f, 1}, 1.2f, 4);
    }
  }
  GlTestWindow& gl = GlTestWindow::shared();
  gl.renderer->render(t.world(), t.runtime().environment(), GlTestWindow::kWidth, GlTestWindow::kHeight, 0);
  return gl.renderer->readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight);
}

TEST(NightGround, TheBakedGroundLooksAsTheGroundLitFragmentByFragment) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: runs under Xvfb (xvfb-run -a ctest)";
  ASSERT_TRUE(GlTestWindow::shared().ready()) << GlTestWindow::shared().error;
  struct Case {
    const char* name;
    bool carLamps;
    double changed;  // share of pixels off by more than 15 levels
  };
  // Bilinear texels of five pixels against exact fragments: a few levels here and there,
  // and a little more where a head lamp's cone starts sharp in front of the car.
  const Case cases[] = {{"night-ground", false, 0.005}, {"night-ground-car", true, 0.008}};
  for (const Case& c : cases) {
    const desktop::Image baked = nightRoad(0, c.carLamps);
    const desktop::Image weighed = nightRoad(0.06f, c.carLamps);  // above the bake's reach: lit per fragment
    pixels::keep(pixels::sheet({baked, weighed}, 2, 2), c.name);
    EXPECT_EQ(GlTestWindow::shared().renderer->glErrorCount(), 0);
    double mean = 0;
    EXPECT_GT(pixels::luminanceSpread(baked, &mean), 8.0) << c.name << ": no pools of light on the road";
    EXPECT_LT(pixels::changedShare(baked, weighed, 15), c.changed) << c.name << ": the bake lights the road otherwise";
  }
}

}  // namespace
