// Full screen on a bare X server, where no window manager answers SDL's request.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::GlTestWindow;

// Waits about 200 ms in 20 short rounds. Window changes on X arrive as events some time after the
// request, so a size read at once may still be the old one.
void settle() {
  for (int i = 0; i < 20; ++i) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
}

TEST(WindowFullscreen, F11FillsTheScreenAndGivesTheWindowBack) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the desktop smoke test runs under Xvfb (xvfb-run -a ctest)";
  GlTestWindow& gl = GlTestWindow::shared();
  ASSERT_TRUE(gl.ready()) << gl.error;
  desktop::Window& window = *gl.window;
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window.handle()), &screen), 0) << SDL_GetError();
  // Half the screen keeps the windowed and full sizes apart: 1280 by 720 starts as 640 by 360.
  SDL_SetWindowSize(window.handle(), screen.w / 2, screen.h / 2);
  settle();
  ASSERT_EQ(window.drawableWidth(), screen.w / 2);

  window.toggleFullscreen();
  settle();
  window.swap();
  settle();
  EXPECT_TRUE(window.fullscreen());
  EXPECT_EQ(window.drawableWidth(), screen.w);
  EXPECT_EQ(window.drawableHeight(), screen.h);

  // A frame drawn at that size reaches every corner.
  testing_support::TestRuntime t;
  auto& eye = t.world().createObject("Main Camera");
  eye.addComponent<engine::Camera>().backgroundColor = {0.9f, 0.2f, 0.1f, 1};
  gl.renderer->render(t.world(), t.runtime().environment(), window.drawableWidth(), window.drawableHeight(), 1.0f / 60);
  const desktop::Image frame = gl.renderer->readPixels(window.drawableWidth(), window.drawableHeight());
  pixels::keep(frame, "fullscreen");
  // Opposite corners, two pixels in from the edges: x is 2 and 1277 in a frame 1280 wide. A red of
  // 0.9 reads back near 229 of 255, while a picture still drawn at the old size would miss the far
  // corner.
  for (const engine::vec2 corner : {engine::vec2{2, 2}, engine::vec2{frame.width - 3.0f, frame.height - 3.0f}}) {
    EXPECT_GT(pixels::at(frame, corner).r, 200) << "corner " << corner.x << "," << corner.y;
  }

  window.toggleFullscreen();
  settle();
  EXPECT_FALSE(window.fullscreen());
  EXPECT_EQ(window.drawableWidth(), screen.w / 2);
  EXPECT_EQ(window.drawableHeight(), screen.h / 2);

  // The window is shared with other tests, so it goes back to the size they draw at.
  SDL_SetWindowSize(window.handle(), GlTestWindow::kWidth, GlTestWindow::kHeight);
  settle();
}

}  // namespace
