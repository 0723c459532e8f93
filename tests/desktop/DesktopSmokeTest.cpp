/*
 * Draws a demo scene with the real renderer and judges the result by its pixels. World points are
 * projected through the scene's cameras to find where to look, and colours are averaged around
 * them and compared with broad limits rather than with a stored picture. Most tests draw the
 * scene, change one thing and draw again, so a difference can be traced to that change. The window
 * and renderer are shared by the whole program, while each test creates its own runtime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/meshes/Primitives.h"
#include "desktop/render/Screenshot.h"
#include "engine/core/Transform.h"
#include "tests/desktop/DemoScene.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::GlTestWindow;

using pixels::around;
using pixels::at;
using pixels::keep;
using pixels::luminanceSpread;
using pixels::Rgb;

class DesktopSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the shared window is asked for, so that a machine without a display skips the
    // tests instead of failing them. A skip here also keeps the test body from running.
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no DISPLAY: the desktop smoke test runs under Xvfb (xvfb-run -a ctest)";
    gl_ = &GlTestWindow::shared();
    ASSERT_TRUE(gl_->ready()) << gl_->error;
  }

  // Renders a few frames of the runtime's world and keeps the last one.
  desktop::Image draw(testing_support::TestRuntime& t, int frames = 3) {
    desktop::Image image;
    // Each pass advances the world before it is rendered, so the picture shows the state after the
    // last step.
    for (int i = 0; i < frames; ++i) {
      t.frames(1);
      gl_->renderer->render(t.world(), t.runtime().environment(), GlTestWindow::kWidth, GlTestWindow::kHeight,
                            1.0f / 60.0f);
    }
    // Read before the swap, because the contents of the back buffer are undefined afterwards.
    image = gl_->renderer->readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight);
    gl_->window->swap();
    return image;
  }

  static engine::vec2 onScreen(const engine::Camera& camera, const engine::vec3& world) {
    const engine::vec3 p = camera.worldToScreenPoint(world);
    // A depth of zero or less means the point is not in front of the camera, and its screen
    // position would be meaningless.
    EXPECT_GT(p.z, 0);
    return {p.x, p.y};
  }

  GlTestWindow* gl_ = nullptr;
};

TEST_F(DesktopSmoke, DayRunShowsRoadFieldsSkyCarsAndHud) {
  testing_support::TestRuntime t;
  const demo::DemoScene scene = demo::buildDemoScene(false, 0.6f);
  const desktop::Image image = draw(t);
  keep(image, "day");
  EXPECT_EQ(gl_->renderer->glErrorCount(), 0);

  double mean = 0;
  // A blank or single-colour frame has a spread near 0, so this catches a scene that was not drawn
  // at all.
  EXPECT_GT(luminanceSpread(image, &mean), 20.0) << "the frame is nearly one colour";

  const Rgb road = around(image, onScreen(*scene.mainCamera, {3.5f, 0, 14}));
  EXPECT_LT(std::fabs(road.r - road.b), 25) << "asphalt is grey";
  EXPECT_GT(road.luminance(), 25);
  EXPECT_LT(road.luminance(), 150);
  const Rgb field = around(image, onScreen(*scene.mainCamera, {-8, 0, 16}));
  EXPECT_GT(field.g, field.r + 15) << "the field is green";
  EXPECT_GT(field.g, field.b + 15);
  // Rows count from the bottom, so 740 of 768 is close to the top edge, where sky is expected.
  const Rgb sky = around(image, {640, 740});
  EXPECT_GT(sky.b, sky.r + 20) << "the sky is blue";
  // The red player car, lit by the sun: its body faces the camera.
  const Rgb body = around(image, onScreen(*scene.mainCamera, {7.5f, 0.7f, -0.25f}), 2);
  EXPECT_GT(body.r, body.g + 50) << "the car's back is red";

  // The HUD bar is filled to 60 % of its length, from the left.
  const engine::vec3 barCentre = scene.bar->transform().position();
  // A 60 % fill from the left ends a tenth of the bar's length right of its centre. The sample 1.0
  // to the left must therefore be filled and the one 1.2 to the right empty.
  const Rgb filled = around(image, onScreen(*scene.guiCamera, barCentre + engine::vec3{-1.0f, 0, 0}), 2);
  const Rgb empty = around(image, onScreen(*scene.guiCamera, barCentre + engine::vec3{1.2f, 0, 0}), 2);
  EXPECT_GT(filled.g, 150);
  EXPECT_LT(empty.g, 60);
  // The score text leaves white glyph pixels on the dark panel.
  const engine::vec2 label = onScreen(*scene.guiCamera, scene.scoreLabel->transform().position());
  int bright = 0;
  // Negative y goes down the screen: the search covers 300 by 60 pixels to the right of and below
  // the label's position.
  for (int y = -60; y < 0; ++y) {
    for (int x = 0; x < 300; ++x) bright += at(image, label + engine::vec2(x, y)).luminance() > 200 ? 1 : 0;
  }
  EXPECT_GT(bright, 300) << "no text drawn";
}

TEST_F(DesktopSmoke, NightRunIsDarkAndHeadLightsLightTheRoad) {
  testing_support::TestRuntime day;
  demo::buildDemoScene(false);
  double dayMean = 0;
  luminanceSpread(draw(day, 1), &dayMean);

  testing_support::TestRuntime t;
  const demo::DemoScene scene = demo::buildDemoScene(true);
  const desktop::Image lit = draw(t);
  keep(lit, "night");
  EXPECT_EQ(gl_->renderer->glErrorCount(), 0);
  double mean = 0;
  EXPECT_GT(luminanceSpread(lit, &mean), 8.0);
  // The average brightness has to fall below 60 % of the day frame's.
  EXPECT_LT(mean, dayMean * 0.6) << "night is darker than day";

  const engine::vec2 ahead = onScreen(*scene.mainCamera, {7.5f, 0, 12});
  // Only the head lights are switched off, in the same scene and with the same sample point. Other
  // night lighting stays on in both pictures and can't account for the difference.
  for (engine::Light* light : scene.headLights) light->setEnabled(false);
  const desktop::Image dark = draw(t, 1);
  EXPECT_GT(around(lit, ahead).luminance(), around(dark, ahead).luminance() + 15)
      << "the head lights light the road ahead";
}

TEST_F(DesktopSmoke, DentedMeshIsDrawnAnew) {
  testing_support::TestRuntime t;
  const demo::DemoScene scene = demo::buildDemoScene(false);
  const desktop::Image before = draw(t, 1);
  // Crush the red car's body to a speck: the pixels where it stood show what is behind.
  auto* body = scene.playerCar->transform().find("Body")->gameObject().getComponent<engine::MeshRenderer>();
  auto mesh = std::make_shared<engine::Mesh>(*body->mesh);  // this car's own copy, as a dent makes
  body->mesh = mesh;
  const engine::vec2 back = onScreen(*scene.mainCamera, {7.5f, 0.9f, -0.2f});
  // Makes sure the sample point really lies on the red body beforehand; without that the last
  // check would pass for the wrong reason.
  EXPECT_GT(around(before, back, 2).r, around(before, back, 2).g + 50);
  // Shrinks towards the mesh's own origin to 2 % of its size, so an extent of 4 becomes 0.08.
  for (engine::vec3& v : mesh->vertices) v *= 0.02f;
  mesh->recalculateNormals();
  const desktop::Image after = draw(t, 1);
  EXPECT_LT(around(after, back, 2).r, around(after, back, 2).g + 30) << "the old shape is still drawn";
}

}  // namespace

namespace {

TEST_F(DesktopSmoke, CrackedGlassAndSparksDrawOverTheRoad) {
  testing_support::TestRuntime t;
  const demo::DemoScene scene = demo::buildDemoScene(false);
  const desktop::Image clear = draw(t, 1);

  engine::GameObject& glass = t.world().createObject("CrashGlass");
  glass.setLayer(demo::kGuiLayer);
  // Uses the GUI layer and stands 5 in front of the GUI camera, so the glass is drawn with the HUD
  // and not placed on the road.
  glass.transform().setPosition(scene.guiCamera->transform().position() + engine::vec3{0, 0, 5});
  auto& overlay = glass.addComponent<engine::SpriteRenderer>();
  overlay.image = "glass_cracked";
  overlay.size = {18, 10};
  engine::GameObject& sparks = t.world().createObject("Spark");
  sparks.transform().setPosition({7.5f, 1, 4.5f});
  sparks.transform().setEulerAngles({-60, 0, 0});
  auto& system = sparks.addComponent<engine::ParticleSystem>();
  system.startColor = {1, 0.6f, 0.1f, 1};
  system.startSize = 0.5f;
  // Six frames take about a tenth of a second, so the sparks are still alive when the picture is
  // read.
  system.lifetime = 2;
  system.emit(200);
  const desktop::Image cracked = draw(t, 6);
  keep(cracked, "cracked-glass");
  EXPECT_EQ(gl_->renderer->glErrorCount(), 0);

  std::size_t changed = 0, brighter = 0;
  const std::size_t pixels = clear.rgba.size() / 4;
  for (std::size_t i = 0; i < pixels; ++i) {
    // Adds red, green and blue, giving 0 to 765. A pixel counts as changed only when this sum
    // moves by more than 30, which leaves out small shading noise.
    const int before = clear.rgba[4 * i] + clear.rgba[4 * i + 1] + clear.rgba[4 * i + 2];
    const int after = cracked.rgba[4 * i] + cracked.rgba[4 * i + 1] + cracked.rgba[4 * i + 2];
    if (std::abs(after - before) > 30) {
      ++changed;
      brighter += after > before ? 1 : 0;
    }
  }
  // Cracks are thin lines: the road still shows through nearly everywhere.
  EXPECT_GT(changed, pixels / 100);
  // At 1280 by 768 there are 983040 pixels, so more than 9830 and fewer than 327680 may change.
  EXPECT_LT(changed, pixels / 3);
  EXPECT_GT(brighter, changed * 8 / 10) << "cracks and sparks lighten what they cover";
}

}  // namespace

namespace {

TEST_F(DesktopSmoke, SkidMarksDarkenTheRoadWhereTheWheelWent) {
  testing_support::TestRuntime t;
  const demo::DemoScene scene = demo::buildDemoScene(false);
  const engine::vec2 onPath = onScreen(*scene.mainCamera, {3.5f, 0, 14});
  // A point 2 to the side of the path at the same distance serves as the control.
  const engine::vec2 besidePath = onScreen(*scene.mainCamera, {1.5f, 0, 14});
  const desktop::Image clean = draw(t, 1);

  engine::GameObject& mark = t.world().createObject("SkidMark");
  engine::GameObject& plane = t.world().createObject("Mark", &mark.transform());
  plane.transform().setLocalScale({0.01f, 1, 0.01f});  // the trail, not the mark itself, is looked at
  plane.addComponent<engine::MeshRenderer>().mesh = content::meshes::plane({1, 1});
  // Moves in 25 steps from 8 to 20, past the sample point at 14. Every step is drawn because the
  // trail builds up over rendered frames; a single jump would not show it forming.
  for (float z = 8; z <= 20; z += 0.5f) {
    mark.transform().setPosition({3.5f, 0, z});
    draw(t, 1);
  }
  // Hidden before the last picture, so what darkens the road is the trail left behind, which must
  // outlive the object that made it.
  mark.setActive(false);
  const desktop::Image marked = draw(t, 1);
  keep(marked, "skid-marks");
  EXPECT_EQ(gl_->renderer->glErrorCount(), 0);
  EXPECT_LT(around(marked, onPath, 1).luminance(), around(clean, onPath, 1).luminance() - 15)
      << "no rubber on the road";
  // Beside the path the brightness may move by 3 at most, so darkening the whole road would not
  // pass.
  EXPECT_NEAR(around(marked, besidePath, 1).luminance(), around(clean, besidePath, 1).luminance(), 3);
}

}  // namespace
