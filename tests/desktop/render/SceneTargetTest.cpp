// The 3-D views drawn at fewer pixels than the window, or kept while the world stands
// still: the picture covers the whole window the right way up, under a HUD drawn anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "tests/desktop/DemoScene.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::GlTestWindow;

desktop::Image drawn(testing_support::TestRuntime& t, desktop::Renderer& renderer) {
  t.frames(1);
  renderer.render(t.world(), t.runtime().environment(), GlTestWindow::kWidth, GlTestWindow::kHeight, 1.0f / 60.0f);
  return renderer.readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight);
}

TEST(SceneTarget, ASmallerOrKeptPictureShowsTheSameFrameAsEveryPixel) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: runs under Xvfb (xvfb-run -a ctest)";
  ASSERT_TRUE(GlTestWindow::shared().ready()) << GlTestWindow::shared().error;
  desktop::Renderer& renderer = *GlTestWindow::shared().renderer;
  testing_support::TestRuntime t;
  demo::buildDemoScene(false);
  const desktop::Image full = drawn(t, renderer);

  struct Case {
    const char* what;
    float scale;
    bool frozen;
    double changedAtMost;
  };
  // Halved, only the edges of things differ; a kept picture is the frame itself.
  const Case cases[] = {{"half of each side", 0.5f, false, 0.08}, {"kept while paused", 1.0f, true, 0.001}};
  for (const Case& c : cases) {
    renderer.setSceneScale(c.scale);
    renderer.setSceneFrozen(c.frozen);
    desktop::Image image = drawn(t, renderer);
    if (c.frozen) {
      image = drawn(t, renderer);
      EXPECT_EQ(renderer.stats().scenePassesDrawn, 0) << c.what;
    }
    renderer.setSceneScale(1);
    renderer.setSceneFrozen(false);
    EXPECT_LE(pixels::changedShare(full, image, 60), c.changedAtMost) << c.what;
    // The sky on top, the road at the bottom: the whole window, the right way up.
    for (const auto& [x0, y0, x1, y1] : {std::tuple{0.3f, 0.85f, 0.7f, 0.95f}, std::tuple{0.3f, 0.05f, 0.7f, 0.2f}}) {
      const pixels::Rgb a = pixels::region(full, x0, y0, x1, y1), b = pixels::region(image, x0, y0, x1, y1);
      EXPECT_NEAR(a.r, b.r, 6) << c.what;
      EXPECT_NEAR(a.g, b.g, 6) << c.what;
      EXPECT_NEAR(a.b, b.b, 6) << c.what;
    }
  }
  EXPECT_EQ(renderer.glErrorCount(), 0);
}

}  // namespace
