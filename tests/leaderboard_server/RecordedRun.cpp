#include "tests/leaderboard_server/RecordedRun.h"

#include <gtest/gtest.h>

#include "app/ControlLocator.h"
#include "app/Program.h"
#include "app/cli/CommandLine.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputScript.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"
#include "tests/support/TestRuntime.h"

namespace server_fixture {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMostFrames = 90 * 60;
constexpr int kFramesAfterTheEnd = 3 * 60;

}  // namespace

RecordedRun recordRun(std::uint64_t seed) {
  testing_support::TempDir dir;
  LaunchOptions window;
  window.scene = "SceneInGame";
  window.mode = "twoway";
  window.seed = seed;
  window.offline = true;
  window.dataDir = dir.file("data");
  window.record = dir.file("run.replay");
  window.summary = dir.file("summary.json");
  int frames = 0;
  const int code = runProgram(window, [&frames](engine::Runtime& runtime, InputRecorder* recorder) {
    ScriptPlayer script(parseInputScript("3 down left\n5 up left\n6 down accelerate\n", "drive"), locateControl);
    int ended = -1;
    for (; frames < kMostFrames && (ended < 0 || frames < ended + kFramesAfterTheEnd); ++frames) {
      script.apply(runtime.time().unscaledTime(), runtime.input());
      runtime.frame(kFrame);
      if (recorder) recorder->frameDone(runtime, kFrame);
      const Game* game = world_lookup::findGame();
      if (ended < 0 && game && game->getGameState() == eGameState::end) ended = frames;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
  RecordedRun run;
  run.recording = engine::files::readWhole(window.record).value_or("");
  run.summary = nlohmann::json::parse(engine::files::readWhole(window.summary).value_or("{}"), nullptr, false);
  run.reported = run.summary.value("reported", nlohmann::json());
  return run;
}

nlohmann::json claimOf(const nlohmann::json& reported) {
  return {{"score", reported.value("leaderboard_best_score", 0)},
          {"distance", reported.value("leaderboard_total_distance", 0)},
          {"oppositeDistance", reported.value("leaderboard_total_opposite_distance", 0)},
          {"maxHighSpeedTime", reported.value("leaderboard_max_high_speed_time", 0)}};
}

}  // namespace server_fixture
