// Every header of the driving run compiles on its own and together; the stand-ins
// behave as stand-ins. To be replaced by the real tests of each class.
#include <gtest/gtest.h>

#include "content/DataFile.h"
#include "content/vehicles/PlayerCarTemplates.h"
#include "content/world/WorldTemplates.h"
#include "game/hud/HUD.h"
#include "game/hud/LabelsHud.h"
#include "game/hud/LevelBarHealth.h"
#include "game/hud/LevelBarNitro.h"
#include "game/hud/NumberFormat.h"
#include "game/hud/ShowBar.h"
#include "game/run/CountDown.h"
#include "game/run/EmptyTrafficPool.h"
#include "game/run/GUIController.h"
#include "game/run/Game.h"
#include "game/run/GameState.h"
#include "game/run/IRunAds.h"
#include "game/run/IRunLeaderboard.h"
#include "game/run/IRunMusic.h"
#include "game/run/ITrafficPool.h"
#include "game/run/InertRunAds.h"
#include "game/run/SilentRunLeaderboard.h"
#include "game/run/SilentRunMusic.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarDamage.h"
#include "game/vehicles/CarShadowController.h"
#include "game/vehicles/ITrafficCarContact.h"
#include "game/world/Camara.h"
#include "game/world/CameraController.h"
#include "game/world/Checkpoint.h"
#include "game/world/CowController.h"
#include "game/world/ParticleDestroyer.h"
#include "game/world/RoadDestroyer.h"
#include "game/world/RoadLightController.h"
#include "game/world/RoadSequence.h"
#include "game/world/RoadSpawner.h"
#include "game/world/TemplatesList.h"

namespace {

// Says that a rewarded ad is available, which the fallback denies, so one question tells which of
// the two Current() returns.
class CountingAds final : public IRunAds {
 public:
  bool IsRewardedAvailable() override { return true; }
  void EnterGame() override { ++entered; }
  void ExitGame() override {}
  // Counts only the entries into a game; leaving one is not recorded.
  int entered = 0;
};

}  // namespace

// Current() has to give a usable object even before anything is registered, so callers need no
// null check.
TEST(RunStandIns, AdsAndTrafficFallBackToInertStandInsUntilRealOnesRegister) {
  EXPECT_FALSE(IRunAds::Current().IsRewardedAvailable());
  CountingAds ads;
  // Only the address is handed over and the object lives on this test's stack, so it must be
  // unregistered before the test ends.
  IRunAds::SetCurrent(&ads);
  IRunAds::Current().EnterGame();
  EXPECT_TRUE(IRunAds::Current().IsRewardedAvailable());
  EXPECT_EQ(ads.entered, 1);
  // Null brings the fallback back, and keeps later tests from reaching an object that is gone.
  IRunAds::SetCurrent(nullptr);
  EXPECT_FALSE(IRunAds::Current().IsRewardedAvailable());

  // Ten cars are asked for, yet this pool has none to give: callers must accept null as no car
  // available.
  auto pool = ITrafficPool::Create(10);
  pool->init();
  EXPECT_EQ(pool->getIACar(), nullptr);
  EXPECT_EQ(pool->cantIACarActive(), 0);
}
