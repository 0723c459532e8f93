#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/world/RoadData.h"
#include "tests/scenario/ScenarioRun.h"

using scenario::RunChoice;
using scenario::ScenarioRun;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The score is exactly what its parts earned (up to float rounding over a run).
float scoreOfParts(Game& g) {
  float parts = g.getDistance() * static_cast<float>(g.ScoreDistance) +
                g.getTotalHighSpeedTime() * static_cast<float>(g.ScoreHighSpeedTime) +
                g.getOppositeDistance() * static_cast<float>(g.ScoreOppositeDistance) +
                static_cast<float>(g.getOverTakes() * g.ScoreOverTake);
  if (g.getGameMode() != eGameMode::Race) {
    parts += static_cast<float>(g.getCheckPointCount() * g.ScoreCheckpoint);
  } else if (g.getPlayerWinRace()) {
    parts += static_cast<float>(g.ScoreWinRace);  // the first car of the list: a factor of 1
  }
  return parts;
}

struct Watch {
  int countDownFrames = 0;
  int checkpointsSeen = 0;
  int playFrames = 0;
};

// Runs with the autopilot, checking after every frame of driving what a run promises.
void drive(ScenarioRun& run, double seconds, Watch& watch) {
  Game& g = run.game();
  const float pieceLength = content::loadRoadData().pieceLength;
  int checkpoints = 0;
  for (int frame = 0; frame < std::lround(seconds / kFrame) && g.getGameState() != eGameState::end; ++frame) {
    run.frame(true);
    if (g.getGameState() == eGameState::begin) ++watch.countDownFrames;
    if (g.getGameState() != eGameState::play) continue;
    ++watch.playFrames;
    const engine::vec3 car = g.getPlayerCar()->transform().position();
    ASSERT_GE(car.x, 1 - 1e-3f) << "frame " << frame;
    ASSERT_LE(car.x, g.AnchoRoad - 1 + 1e-3f) << "frame " << frame;
    ASSERT_GE(car.y, -1e-3f) << "frame " << frame;
    ASSERT_LE(car.y, 0.5f + 1e-3f) << "frame " << frame;
    ASSERT_NEAR(g.getScore(), scoreOfParts(g), 1e-3f * std::max(1.0f, g.getScore())) << "frame " << frame;
    if (g.getCheckPointCount() > checkpoints) {
      checkpoints = g.getCheckPointCount();
      if (g.getGameMode() != eGameMode::Race) {
        EXPECT_NEAR(g.getTimer(), g.CheckpointTime, 2 * kFrame);  // set, not added
      }
    }
    // The road runs ahead of the car, one piece beyond the one it is on at most, and
    // in the endless modes nothing is kept far behind it.
    float front = -1e9f, back = 1e9f;
    for (engine::GameObject* piece : run.world().findAllWithTag("Road")) {
      front = std::max(front, piece->transform().position().z);
      back = std::min(back, piece->transform().position().z);
    }
    ASSERT_GE(front + pieceLength, car.z) << "frame " << frame;
    ASSERT_LE(front, car.z + 2 * pieceLength) << "frame " << frame;
    if (g.getGameMode() != eGameMode::Race) { ASSERT_GE(back, car.z - 200 - 2 * pieceLength) << "frame " << frame; }
  }
  watch.checkpointsSeen = g.getCheckPointCount();
}

struct AutopilotCase {
  RunChoice choice;
  double seconds;
};

void PrintTo(const AutopilotCase& c, std::ostream* out) {
  *out << c.choice.mode << (c.choice.night ? " night" : " day") << " in scheme " << c.choice.inputScheme << " for "
       << c.seconds << " s";
}

class AutopilotRun : public testing::TestWithParam<AutopilotCase> {};

// Each mode by day and night: a whole run (or its first checkpoint) driven through
// the on-screen controls.
TEST_P(AutopilotRun, KeepsThePromisesOfARun) {
  const AutopilotCase& c = GetParam();
  ScenarioRun run(c.choice);
  Watch watch;
  drive(run, c.seconds, watch);
  Game& g = run.game();
  EXPECT_NEAR(watch.countDownFrames * kFrame, 2.0, 0.1);
  EXPECT_GE(watch.checkpointsSeen, 1);
  EXPECT_EQ(g.getHealth(), g.MaxHealth) << "the autopilot hit something";
  if (std::string(c.choice.mode) == "race") {
    EXPECT_EQ(g.getGameState(), eGameState::end);
    EXPECT_NEAR(g.getRaceDistance(), 0, 60);                    // the finish is at the checkpoint
    EXPECT_GT(run.world().findAllWithTag("Road").size(), 15u);  // a race keeps its road
  } else {
    EXPECT_EQ(g.getGameState(), eGameState::play);
    EXPECT_GT(g.getTimer(), 0);
  }
  EXPECT_EQ(run.world().findAllWithTag("CarShadow").empty(), c.choice.night);
}

INSTANTIATE_TEST_SUITE_P(EveryModeByDayAndNight, AutopilotRun,
                         testing::Values(AutopilotCase{{"oneway", false}, 110}, AutopilotCase{{"oneway", true}, 110},
                                         AutopilotCase{{"twoway", false}, 110}, AutopilotCase{{"twoway", true}, 110},
                                         AutopilotCase{{"race", false}, 200}, AutopilotCase{{"race", true}, 200},
                                         // steering by tilt, and accelerating by itself
                                         AutopilotCase{{"oneway", false, 13, 1}, 110},
                                         AutopilotCase{{"twoway", false, 13, 3}, 110}),
                         [](const testing::TestParamInfo<AutopilotCase>& info) {
                           return std::string(info.param.choice.mode) + (info.param.choice.night ? "Night" : "Day") +
                                  "Scheme" + std::to_string(info.param.choice.inputScheme);
                         });

TEST(RunScenario, WithoutInputTheTimeRunsOutIntoReviveOrEndByWhatCanBePaid) {
  struct Case {
    float coins;
    eGameState after;
  };
  for (const Case& c : {Case{1000, eGameState::end}, Case{10000, eGameState::revive}}) {
    ScenarioRun run({"oneway"});
    run.frame(false);
    run.store().FindCoin()->setStock(c.coins);
    Game& g = run.game();
    int frames = 1;
    while (g.getGameState() != c.after && frames < 200 * 60) {
      run.frame(false);
      ++frames;
    }
    EXPECT_EQ(g.getGameState(), c.after);
    EXPECT_EQ(g.getTimer(), 0);
    EXPECT_NEAR(frames * kFrame, g.InitialTime + 2, 0.2);  // the countdown, then the timer
    EXPECT_GT(g.getDistance(), 0);                         // the car rolled on from its start speed
    if (c.after == eGameState::end) {
      // The end screen came up with the end and paid the run in.
      EXPECT_GT(g.getEarnedCoins(), 0);
      EXPECT_FLOAT_EQ(run.store().FindCoin()->Stock(), c.coins + static_cast<float>(g.getEarnedCoins()));
    }
  }
}

}  // namespace
