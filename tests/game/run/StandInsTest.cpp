#include <gtest/gtest.h>

#include "game/common/IQKListener.h"
#include "game/common/IRunAds.h"
#include "game/run/EmptyTrafficPool.h"
#include "game/run/ITrafficPool.h"
#include "tests/game/run/RunFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(RunStandIns, AdsAndTrafficFallBackToInertStandInsUntilRealOnesRegister) {
  testing_support::TestRuntime t;
  EXPECT_FALSE(IRunAds::Current().IsRewardedAvailable());
  run_fixture::RecordingAds ads;
  ads.rewardedReady = true;
  IRunAds::SetCurrent(&ads);
  IRunAds::Current().EnterGame();
  EXPECT_TRUE(IRunAds::Current().IsRewardedAvailable());
  EXPECT_EQ(ads.entered, 1);
  IRunAds::SetCurrent(nullptr);
  EXPECT_FALSE(IRunAds::Current().IsRewardedAvailable());

  auto pool = ITrafficPool::Create(10);
  pool->init();
  EXPECT_EQ(pool->getIACar(), nullptr);
  EXPECT_EQ(pool->cantIACarActive(), 0);

  int asked = 0;
  ITrafficPool::SetFactory([&](int size) {
    asked = size;
    return std::make_unique<EmptyTrafficPool>();
  });
  ITrafficPool::Create(20);
  EXPECT_EQ(asked, 20);
  ITrafficPool::SetFactory(nullptr);
}

// Tests and the determinism check run one runtime after another in one process: each
// starts with a fresh stand-in, whatever the one before left with it or registered.
TEST(RunStandIns, EachRuntimeStartsWithTheStandInAndNoListenersOfTheOneBefore) {
  struct Listener final : IQKListener {
    void OnAdClose(Placements, bool) override { ++told; }
    int told = 0;
  };
  Listener left;
  run_fixture::RecordingAds ads;
  ads.rewardedReady = true;
  {
    testing_support::TestRuntime first;
    IRunAds::Current().AddListener(&left);  // a screen that never took itself off
  }
  {
    testing_support::TestRuntime second;
    IRunAds::Current().OnLose();
    EXPECT_EQ(left.told, 0);
    IRunAds::SetCurrent(&ads);  // and never cleared, as by a facade that outlives its run
  }
  testing_support::TestRuntime third;
  EXPECT_FALSE(IRunAds::Current().IsRewardedAvailable());
  IRunAds::Current().EnterGame();
  EXPECT_EQ(ads.entered, 0);
}

}  // namespace
