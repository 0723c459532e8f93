// A recorded run watched in the window is the run the headless replay plays: the same
// summary to the bit, whatever the window draws or is pressed meanwhile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/ControlLocator.h"
#include "app/Program.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputScript.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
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

TEST(ReplayViewer, AWatchedReplayEndsInTheHeadlessReplaysSummary) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the window tests run under Xvfb (xvfb-run -a ctest)";
  testing_support::TempDir dir;
  LaunchOptions window;
  window.scene = "SceneInGame";
  window.mode = "race";
  window.night = true;
  window.seed = 9;
  window.offline = true;
  window.dataDir = dir.file("data");
  window.record = dir.file("run.replay");
  ASSERT_EQ(runProgram(window, playAShortRun), 0);

  LaunchOptions headless;
  headless.headless = true;
  headless.replay = window.record;
  headless.summary = dir.file("headless.json");
  ASSERT_EQ(runProgram(headless), 0);
  // Watched at 1x to its last frame, where --frames ends the program instead of waiting for Escape.
  LaunchOptions watched;
  watched.replay = window.record;
  watched.frames = kFrames;
  watched.summary = dir.file("watched.json");
  ASSERT_EQ(runProgram(watched), 0);

  const auto played = engine::files::readWhole(headless.summary);
  ASSERT_TRUE(played);
  EXPECT_EQ(engine::files::readWhole(watched.summary), played);
  EXPECT_NE(played->find("\"frames\": " + std::to_string(kFrames)), std::string::npos) << *played;

  // It is the window that plays it: its picture one second in.
  LaunchOptions shot;
  shot.replay = window.record;
  shot.screenshot = dir.file("shot.png");
  shot.screenshotAt = 1;
  ASSERT_EQ(runProgram(shot), 0);
  EXPECT_TRUE(engine::files::readWhole(shot.screenshot));
}

}  // namespace
