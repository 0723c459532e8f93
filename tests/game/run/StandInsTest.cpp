#include <gtest/gtest.h>

#include "game/common/IRunAds.h"
#include "game/run/EmptyTrafficPool.h"
#include "game/run/ITrafficPool.h"
#include "tests/game/run/RunFixture.h"

namespace {

TEST(RunStandIns, AdsAndTrafficFallBackToInertStandInsUntilRealOnesRegister) {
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

}  // namespace
