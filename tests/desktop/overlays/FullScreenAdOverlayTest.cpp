/*
 * Checks the overlay that stands between the player and the game while an ad is up. The overlay
 * asks its Source what is showing, and handle tells the caller whether it took an event, closing
 * the ad through the Source where that is allowed. The same state decides whether the close button
 * is drawn and focused. The last test draws the overlay in a real GL window and measures the
 * pixels.
 */
#include <gtest/gtest.h>

#include "desktop/overlays/FullScreenAdOverlay.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"

namespace {

using desktop::FullScreenAdOverlay;
using services::AdFormat;

constexpr int kWidth = 1280, kHeight = 768;

// An ad network with one ad up, closed when the overlay asks and it may be.
class FakeAds : public FullScreenAdOverlay::Source {
 public:
  std::optional<FullScreenAdOverlay::Shown> showing() const override { return shown; }
  // Refuses without an ad or before it may close, so closed counts only the closes that really
  // happened.
  bool closeShowing() override {
    if (!shown || !shown->canClose) return false;
    shown.reset();
    ++closed;
    return true;
  }
  std::optional<FullScreenAdOverlay::Shown> shown;
  int closed = 0;
};

SDL_Event key(SDL_Keycode code, bool down = true) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = code;
  return e;
}

// Takes a point measured from the bottom, as the overlay's rectangles are, and flips it for SDL: a
// y of 100 becomes 768 - 100 = 668.
SDL_Event mouse(engine::vec2 pixel) {  // window units equal pixels here; y from the top
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(pixel.x);
  e.button.y = kHeight - static_cast<int>(pixel.y);
  return e;
}

TEST(FullScreenAdOverlay, ClosesByButtonBackOrPressKeyOnlyWhenAllowedAndKeepsPressesFromTheGame) {
  // Window and drawable have the same size, so a mouse position needs no scaling.
  const desktop::SdlInput::Geometry geometry{kWidth, kHeight, kWidth, kHeight};
  const FullScreenAdOverlay::Rect button = FullScreenAdOverlay::closeButton(kWidth, kHeight);
  const engine::vec2 onButton = (button.min + button.max) * 0.5f;
  struct Case {
    const char* what;
    bool canClose;
    SDL_Event event;
    bool closes;
  };
  // Each event is tried against an ad that may close or one that may not. A press that closes
  // nothing, such as a click at 640, 384, is still taken.
  const Case cases[] = {
      {"click on the close button", true, mouse(onButton), true},
      {"click beside it", true, mouse({640, 384}), false},
      {"click before the button is there", false, mouse(onButton), false},
      {"Escape", true, key(SDLK_ESCAPE), true},
      {"Backspace", true, key(SDLK_BACKSPACE), true},
      {"Escape during the countdown", false, key(SDLK_ESCAPE), false},
      {"Enter on the focused close button", true, key(SDLK_RETURN), true},
      {"Enter during the countdown", false, key(SDLK_RETURN), false},
      {"a driving key", true, key(SDLK_UP), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeAds ads;
    // Two seconds are left in every case, so closing hangs on canClose alone and not on the time.
    ads.shown = FullScreenAdOverlay::Shown{AdFormat::Interstitial, 2, c.canClose};
    FullScreenAdOverlay overlay(ads);
    EXPECT_TRUE(overlay.handle(c.event, geometry)) << "the game saw a press meant for the ad";
    EXPECT_EQ(ads.closed, c.closes ? 1 : 0);
  }

  FakeAds ads;
  FullScreenAdOverlay overlay(ads);
  EXPECT_FALSE(overlay.handle(key(SDLK_ESCAPE), geometry)) << "no ad: the back key is the game's";
  EXPECT_TRUE(overlay.build(desktop::FontAtlas(SKARVEL_FONT_FILE), kWidth, kHeight).runs.empty());
  ads.shown = FullScreenAdOverlay::Shown{AdFormat::Rewarded, 2, true};
  // Releases pass through even under an ad; otherwise a key held since the run would stay held in
  // the game.
  EXPECT_FALSE(overlay.handle(key(SDLK_UP, false), geometry)) << "a key let go reaches the game";
  EXPECT_FALSE(overlay.handle(key(SDLK_F11), geometry)) << "fullscreen still toggles";
  const std::optional<desktop::FocusFrame> focus = overlay.focusedFrame(kWidth, kHeight);
  ASSERT_TRUE(focus) << "the close button has the focus once it shows";
  EXPECT_EQ(focus->min, button.min);
  // The focus goes away with the permission to close, although the ad is still up.
  ads.shown->canClose = false;
  EXPECT_FALSE(overlay.focusedFrame(kWidth, kHeight));
}

TEST(FullScreenAdOverlay, SaysTheKindAndCountsDown) {
  struct Case {
    AdFormat format;
    double secondsLeft;
    const char* title;
    const char* countdown;
  };
  // Seconds are rounded up, so 4.2 reads as 5 and 0.1 still as 1. Only at 0 does the text change
  // to the finished one.
  const Case cases[] = {
      {AdFormat::Interstitial, 4.2, "Advertisement", "Ends in 5"},
      {AdFormat::Interstitial, 0, "Advertisement", "Ad over"},
      {AdFormat::Rewarded, 0.1, "Rewarded video", "Reward in 1"},
      {AdFormat::Rewarded, 0, "Rewarded video", "Reward earned: close to collect it"},
      {AdFormat::RewardedInterstitial, 3, "Rewarded ad", "Reward in 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullScreenAdOverlay::title(c.format), c.title);
    EXPECT_EQ(FullScreenAdOverlay::countdown({c.format, c.secondsLeft, true}), c.countdown);
  }
}

TEST(FullScreenAdOverlay, CoversTheGameWithTextAndAButtonOnceItMayClose) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the overlay is drawn under Xvfb (xvfb-run -a ctest)";
  testing_support::GlTestWindow& gl = testing_support::GlTestWindow::shared();
  ASSERT_TRUE(gl.ready()) << gl.error;
  FakeAds ads;
  FullScreenAdOverlay overlay(ads);
  const FullScreenAdOverlay::Rect button = FullScreenAdOverlay::closeButton(kWidth, kHeight);
  // The cross in the middle is not the button's own colour, so the sample is taken 20 pixels to
  // its left.
  const engine::vec2 onButton = (button.min + button.max) * 0.5f - engine::vec2{20, 0};  // beside the cross
  for (const bool canClose : {false, true}) {
    SCOPED_TRACE(canClose ? "with the close button" : "during the countdown");
    ads.shown = FullScreenAdOverlay::Shown{AdFormat::Rewarded, 3, canClose};
    // Green at 0.8 is about 204 of 255, far above the 40 allowed below, so a backdrop that lets
    // much of the game through fails.
    glClearColor(0.2f, 0.8f, 0.3f, 1);  // a bright green game under the ad
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.renderer->drawOverlay(overlay.build(gl.renderer->font(), kWidth, kHeight), kWidth, kHeight);
    // Read before the swap, since the back buffer's contents are undefined after it.
    const desktop::Image image = gl.renderer->readPixels(kWidth, kHeight);
    gl.window->swap();
    if (canClose) pixels::keep(image, "ad-overlay");
    EXPECT_EQ(gl.renderer->glErrorCount(), 0);

    const pixels::Rgb backdrop = pixels::region(image, 0.02f, 0.02f, 0.2f, 0.2f);
    EXPECT_LT(backdrop.g, 40) << "the game shows through";
    // Counts bright pixels in the title's band, rows 422 to 498 and columns 300 to 979. That is
    // 52,360 pixels, of which more than 1,500 must be lit.
    int bright = 0;
    for (int y = static_cast<int>(kHeight * 0.55f); y < static_cast<int>(kHeight * 0.65f); ++y) {
      for (int x = 300; x < 980; ++x) bright += pixels::at(image, {x, y}).luminance() > 200 ? 1 : 0;
    }
    EXPECT_GT(bright, 1500) << "no title drawn";
    // Bright exactly when the ad may close: this catches a missing button as well as one shown too
    // early.
    EXPECT_EQ(pixels::around(image, onButton, 2).luminance() > 200, canClose);
  }
}

}  // namespace
