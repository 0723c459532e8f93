// The front end's own world drawn behind the game's: the game's camera that does not
// clear draws over it, and without it such a camera still starts from a clean frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::GlTestWindow;

TEST(SceneryBehind, TheGamesScreenDrawsOverTheSceneryAndNothingIsLeftFromTheFrameBefore) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: runs under Xvfb (xvfb-run -a ctest)";
  ASSERT_TRUE(GlTestWindow::shared().ready()) << GlTestWindow::shared().error;
  desktop::Renderer& renderer = *GlTestWindow::shared().renderer;
  constexpr int w = GlTestWindow::kWidth, h = GlTestWindow::kHeight;
  testing_support::TestRuntime t;

  engine::World scenery;
  engine::GameObject& view = scenery.createObject("Menu Camera");
  view.addComponent<engine::Camera>().backgroundColor = {0, 0.8f, 0, 1};

  // A screen whose camera keeps what is there, with a red panel over its left half.
  engine::GameObject& eye = t.world().createObject("GUI Camera");
  eye.transform().setPosition({0, 0, -10});
  auto& screen = eye.addComponent<engine::Camera>();
  screen.orthographic = true;
  screen.orthographicSize = 5;
  screen.clearColor = false;
  engine::GameObject& panel = t.world().createObject("Panel");
  panel.transform().setPosition({-4, 0, 0});
  auto& sprite = panel.addComponent<engine::SpriteRenderer>();
  sprite.size = {8, 10};
  sprite.color = {0.9f, 0, 0, 1};

  renderer.renderScenery(scenery, engine::Environment{}, w, h, 0);
  renderer.render(t.world(), t.runtime().environment(), w, h, 0);
  const desktop::Image behind = renderer.readPixels(w, h);
  const pixels::Rgb left = pixels::region(behind, 0.05f, 0.2f, 0.3f, 0.8f);
  const pixels::Rgb right = pixels::region(behind, 0.7f, 0.2f, 0.95f, 0.8f);
  EXPECT_GT(left.r, 0.8f);
  EXPECT_LT(left.g, 0.1f);
  EXPECT_GT(right.g, 0.7f);
  EXPECT_LT(right.r, 0.1f);

  renderer.render(t.world(), t.runtime().environment(), w, h, 0);
  const desktop::Image alone = renderer.readPixels(w, h);
  const pixels::Rgb cleared = pixels::region(alone, 0.7f, 0.2f, 0.95f, 0.8f);
  EXPECT_LT(cleared.g, 0.05f);
  EXPECT_GT(pixels::region(alone, 0.05f, 0.2f, 0.3f, 0.8f).r, 0.8f);
}

}  // namespace
