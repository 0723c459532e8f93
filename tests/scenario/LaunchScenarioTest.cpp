// The launch as a program runs it: the first scene's services come up, and the launch
// leaves the first scene for the loading scene exactly once, online and offline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/common/Configuration.h"
#include "game/launch/GameLauncher.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

struct Launch {
  testing_support::TestRuntime t;
  testing_support::LogCapture log;
  std::vector<std::string> trail;

  explicit Launch(bool online) {
    t.runtime().application().setOffline(!online);
    content::registerScenes();
    t.world().loadScene(content::firstSceneName());
    t.world().endFrame();
    trail.push_back(t.world().activeSceneName());
  }

  void seconds(double s) {
    for (int frame = 0; frame < static_cast<int>(s * 60); ++frame) {
      t.frames(1);
      if (t.world().activeSceneName() != trail.back()) trail.push_back(t.world().activeSceneName());
    }
  }
  int loadingScenes() const {
    int count = 0;
    for (const std::string& scene : trail) count += scene == SceneNames::SceneLoading;
    return count;
  }
};

TEST(LaunchScenario, OfflineTheFirstSceneIsLeftOnceAndTheLateCountdownOnlyLogs) {
  Launch launch(false);
  launch.seconds(10);
  EXPECT_EQ(launch.trail.front(), content::firstSceneName());
  EXPECT_EQ(launch.loadingScenes(), 1);
  EXPECT_EQ(launch.log.countContaining("SKVL: GameLauncher - No internet connection, will try again!"), 1);
  // No sign-in and no privacy request without a connection.
  EXPECT_EQ(launch.log.countContaining("Leaderboard service connected"), 0);
  EXPECT_EQ(launch.log.countContaining("Privacy Request completed"), 0);
  launch.seconds(20);
  EXPECT_EQ(launch.loadingScenes(), 1);
  // The launch ad's late report only logs.
  EXPECT_EQ(launch.log.countContaining("SKVL: GameLauncher - Already on the way to the loading scene"), 1);
}

TEST(LaunchScenario, OnlineTheLaunchGoesOnToTheLoadingSceneOnceWithTheConsentPollRunning) {
  Launch launch(true);
  launch.seconds(30);
  EXPECT_EQ(launch.loadingScenes(), 1);
  EXPECT_EQ(launch.log.countContaining("SKVL: GameLauncher - Privacy Request completed with result: "), 1);
  EXPECT_EQ(launch.log.countContaining("SKVL: GameLauncher - Check for consent result"), 1);
  EXPECT_NE(launch.t.world().find("GameLauncher"), nullptr);  // kept across the scene change
}

}  // namespace

namespace {

// After an offline start the connection waits for the network; the first main menu
// entered with the network back connects once, behind its block, and gives the menu
// back whatever the consent answer.
TEST(LaunchScenario, TheMainMenuConnectsOnceTheNetworkIsBackAndGivesTheMenuBack) {
  Launch launch(false);
  launch.seconds(8);
  ASSERT_EQ(launch.t.world().activeSceneName(), SceneNames::SceneMainMenu);
  launch.t.runtime().application().setOffline(false);
  launch.seconds(6);  // the facade's watchdog sees the network again
  launch.t.world().loadScene(SceneNames::SceneMainMenu);
  launch.seconds(0.5);
  EXPECT_EQ(launch.log.countContaining("SKVL: ConnectNow - Its time to connect!"), 1);
  engine::GameObject* block = launch.t.world().find("ConnectingBlock");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(launch.t.world().find("Menu"), nullptr);  // hidden behind the block
  launch.seconds(12);
  EXPECT_FALSE(block->activeSelf());
  EXPECT_NE(launch.t.world().find("Menu"), nullptr);
  // Entered again: the one retry of this program is used.
  launch.t.world().loadScene(SceneNames::SceneMainMenu);
  launch.seconds(1);
  EXPECT_EQ(launch.log.countContaining("SKVL: ConnectNow - Its time to connect!"), 1);
}

}  // namespace
