/*
 * Drives the run scene with the autopilot until the first checkpoint, once for each pair of mode
 * and seed. Each case loads the scene, adds the traffic, then alternates autopilot input with
 * single frames, and finally reads the outcome from Game.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/cli/CommandLine.h"
#include "app/cli/StartingScene.h"
#include "content/Scenes.h"
#include "content/traffic/RunTraffic.h"
#include "engine/core/Runtime.h"
#include "game/run/Game.h"
#include "game/run/ITrafficPool.h"
#include "tests/support/TestRuntime.h"

namespace {

struct TrafficDrive {
  const char* mode;
  std::uint64_t seed;
};

// The autopilot has to weave through traffic, not queue behind it: it must make the
// first checkpoint before the timer runs out, with the car still whole.
class AutopilotTrafficTest : public ::testing::TestWithParam<TrafficDrive> {
 protected:
  // The factory is static and outlives the test, so it is cleared here to keep it from reaching
  // the next one.
  ~AutopilotTrafficTest() override { ITrafficPool::SetFactory(nullptr); }
};

TEST_P(AutopilotTrafficTest, ReachesTheFirstCheckpointThroughTraffic) {
  testing_support::TestRuntime runtime{GetParam().seed};
  LaunchOptions options;
  options.scene = "SceneInGame";
  options.mode = GetParam().mode;
  content::registerScenes();
  const auto scene = applyRunChoices(options);
  // Stops here when the choices give no scene, because the next line dereferences it.
  ASSERT_TRUE(scene);
  runtime.world().loadScene(*scene);
  runtime.world().endFrame();
  content::addTraffic(runtime.world());
  runtime.frames(1);
  const Game& game = *engine::world().find("Game")->getComponent<Game>();

  Autopilot autopilot;
  // At most 8400 frames, which is 140 seconds at 60 frames a second; the loop ends early at the
  // first checkpoint.
  for (int f = 0; f < 60 * 140 && game.getCheckPointCount() == 0; ++f) {
    // Input is set before the frame that reads it.
    autopilot.apply(runtime.runtime().input());
    runtime.frames(1);
  }
  EXPECT_GE(game.getCheckPointCount(), 1);
  EXPECT_EQ(game.getGameState(), eGameState::play);
  EXPECT_GT(game.getHealth(), 0);
  EXPECT_GT(game.getOverTakes(), 10);
}

INSTANTIATE_TEST_SUITE_P(ModesAndSeeds, AutopilotTrafficTest,
                         ::testing::Values(TrafficDrive{"oneway", 2}, TrafficDrive{"oneway", 5},
                                           TrafficDrive{"twoway", 2}, TrafficDrive{"twoway", 5}),
                         [](const auto& info) {
                           // Gives names such as "onewaySeed2"; a test name must be unique and may
                           // not contain spaces or punctuation.
                           return std::string(info.param.mode) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
