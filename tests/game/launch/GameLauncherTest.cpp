/*
 * Drives the launcher through a small start scene and counts how often the loading scene is
 * opened. One test feeds it ad-close events by hand, the other lets frames run offline and
 * measures the delay in frames. Both build a LauncherRig first, whose constructor already loads
 * the start scene, so the connection state is chosen before the launcher exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/common/AdsEnums.h"
#include "game/common/Configuration.h"
#include "game/common/Logger.h"
#include "game/launch/GameLauncher.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

// A first scene with the launcher alone: no remote configuration, no ads facade.
struct LauncherRig {
  testing_support::TestRuntime t;
  testing_support::LogCapture log;
  GameLauncher* launcher = nullptr;
  int loadingScenes = 0;

  explicit LauncherRig(bool online) {
    t.runtime().application().setOffline(!online);
    // launcher stays null until this callback has run, so the constructor loads the scene and ends
    // a frame before a test uses it.
    t.world().registerScene("SceneStart", [this] {
      t.world().createObject("Logger").addComponent<Logger>();
      launcher = &t.world().createObject("GameLauncher").addComponent<GameLauncher>();
    });
    t.world().registerScene(SceneNames::SceneLoading, [this] { ++loadingScenes; });
    t.world().loadScene("SceneStart");
    t.world().endFrame();
  }
};

TEST(GameLauncher, OnlyTheLaunchAdsCloseLeavesTheFirstSceneAndOnlyOnce) {
  // loads is the running total after the event, not the change it makes: the second Load still
  // expects 1, and so does the Win after it.
  const struct {
    Placements placement;
    int loads;
  } cases[] = {{Placements::Win, 0},
               {Placements::Lose, 0},
               {Placements::Exit, 0},
               {Placements::AdRewarded, 0},
               {Placements::AdInterstitial, 0},
               {Placements::Load, 1},
               {Placements::Load, 1},
               {Placements::Win, 1}};
  LauncherRig rig(true);
  rig.t.runtime().application().setOffline(true);
  for (const auto& c : cases) {
    rig.launcher->OnAdClose(c.placement, true);
    rig.t.frames(1);
    EXPECT_EQ(rig.loadingScenes, c.loads) << PlacementName(c.placement);
  }
  // The first and the last row are Win, so the close is logged even after the first scene was
  // left.
  EXPECT_EQ(rig.log.countContaining("SKVL: GameLauncher - OnAdclose: Win result: True"), 2);
  EXPECT_TRUE(rig.t.runtime().application().keepScreenAwake());
}

TEST(GameLauncher, OfflineTheLoadingSceneComesThreeSecondsAfterRemoteConfigurationAnswered) {
  LauncherRig rig(false);
  for (int frame = 0; frame < 60 && !rig.log.countContaining("Remote Config initialization complete: "); ++frame) {
    rig.t.frames(1);
  }
  EXPECT_EQ(rig.log.countContaining("SKVL: GameLauncher - Remote Config initialization complete: "), 1);
  EXPECT_EQ(rig.log.countContaining("SKVL: GameLauncher - No internet connection, will try again!"), 1);
  // At 60 frames a second three seconds are 180 frames: nothing has loaded after 175, and the
  // scene has after 185.
  rig.t.frames(60 * 3 - 5);
  EXPECT_EQ(rig.loadingScenes, 0);
  rig.t.frames(10);
  EXPECT_EQ(rig.loadingScenes, 1);
}

}  // namespace
