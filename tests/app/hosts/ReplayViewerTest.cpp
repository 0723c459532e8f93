// A recorded run watched in the window is the run the headless replay plays: the same
// summary to the bit, whatever the window draws or is pressed meanwhile.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/ControlLocator.h"
#include "app/Program.h"
#include "app/ProgramSession.h"
#include "app/hosts/ReplayViewer.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputScript.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "tests/support/SystemLibraryAllocations.h"
#include "tests/support/TestRuntime.h"

namespace {

// About two seconds of a player steering at the window's usual rate.
constexpr int kFrames = 130;

int playAShortRun(engine::Runtime& runtime, InputRecorder* recorder) {
  ScriptPlayer script(parseInputScript("0.3 hold gas 1.5\n0.8 hold left 0.4\n1.4 tap horn\n", "play"), locateControl);
  for (int frame = 0; frame < kFrames; ++frame) {
    script.apply(runtime.time().unscaledTime(), runtime.input());
    const double seconds = frame % 7 == 3 ? 1.0 / 30 : 1.0 / 60;
    runtime.frame(seconds);
    if (recorder) recorder->frameDone(runtime, seconds);
  }
  return 0;
}

// A short recorded run and its headless replay's summary.
struct Recorded {
  std::string replay;
  std::string summary;
};

Recorded recordAShortRun(const testing_support::TempDir& dir) {
  LaunchOptions window;
  window.scene = "SceneInGame";
  window.mode = "race";
  window.night = true;
  window.seed = 9;
  window.offline = true;
  window.dataDir = dir.file("data");
  window.record = dir.file("run.replay");
  EXPECT_EQ(runProgram(window, playAShortRun), 0);
  LaunchOptions headless;
  headless.headless = true;
  headless.replay = window.record;
  headless.summary = dir.file("headless.json");
  EXPECT_EQ(runProgram(headless), 0);
  return {window.record, engine::files::readWhole(headless.summary).value_or("")};
}

void press(SDL_Keycode key) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
}

void click(int x, int y) {
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
}

TEST(ReplayViewer, TheViewersKeysAndClicksNeverReachTheGame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the window tests run under Xvfb (xvfb-run -a ctest)";
  testing_support::TempDir dir;
  const Recorded recorded = recordAShortRun(dir);
  LaunchOptions watched;
  watched.replay = recorded.replay;
  watched.frames = kFrames;
  watched.summary = dir.file("watched.json");
  // The headless runs show the program's own leaks; this one opens the GL driver.
  const testing_support::SystemLibraryAllocations glDriver;
  int code = 0;
  const std::unique_ptr<ProgramSession> session = ProgramSession::start(watched, &code);
  ASSERT_TRUE(session) << code;
  std::unique_ptr<ReplayViewer> viewer = ReplayViewer::open(*session, &code);
  ASSERT_TRUE(viewer) << code;
  for (int picture = 0; !viewer->over(); ++picture) {
    // Every key the game knows, clicks on its controls, and the viewer's own keys: 4x,
    // the viewpoint, a step and play on.
    if (picture % 5 == 0) {
      for (const SDL_Keycode key : {SDLK_4, SDLK_c, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RETURN, SDLK_h, SDLK_n,
                                    SDLK_BACKSPACE, SDLK_RIGHT, SDLK_SPACE})
        press(key);
      click(60, 700);
      click(1200, 700);
      click(640, 384);
    }
    viewer->frame();
  }
  EXPECT_EQ(viewer->finish(), 0);
  viewer.reset();
  EXPECT_EQ(session->finish(0), 0);
  EXPECT_EQ(engine::files::readWhole(watched.summary), recorded.summary);
}

TEST(ReplayViewer, AWatchedReplayEndsInTheHeadlessReplaysSummary) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the window tests run under Xvfb (xvfb-run -a ctest)";
  testing_support::TempDir dir;
  const Recorded recorded = recordAShortRun(dir);
  // Watched at 1x to its last frame, where --frames ends the program instead of waiting for Escape.
  LaunchOptions watched;
  watched.replay = recorded.replay;
  watched.frames = kFrames;
  watched.summary = dir.file("watched.json");
  {
    const testing_support::SystemLibraryAllocations glDriver;
    ASSERT_EQ(runProgram(watched), 0);
  }
  EXPECT_EQ(engine::files::readWhole(watched.summary), recorded.summary);
  EXPECT_NE(recorded.summary.find("\"frames\": " + std::to_string(kFrames)), std::string::npos) << recorded.summary;

  // It is the window that plays it: its picture one second in.
  LaunchOptions shot;
  shot.replay = recorded.replay;
  shot.screenshot = dir.file("shot.png");
  shot.screenshotAt = 1;
  {
    const testing_support::SystemLibraryAllocations glDriver;
    ASSERT_EQ(runProgram(shot), 0);
  }
  EXPECT_TRUE(engine::files::readWhole(shot.screenshot));
}

}  // namespace
