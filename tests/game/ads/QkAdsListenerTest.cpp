#include <gtest/gtest.h>

#include <functional>

#include "tests/game/ads/AdsTestScene.h"

namespace {

// A screen that closes while it hears a report, taking another listener with it.
struct ClosingListener : IQKListener {
  std::function<void()> onHeard;
  int heard = 0;
  void OnAdClose(Placements, bool) override {
    ++heard;
    if (onHeard) onHeard();
  }
};

TEST(QkAdsListenerTest, AListenerRemovedDuringAReportIsNotToldTheRestOfIt) {
  ads_test::AdsTestScene scene;
  ClosingListener first, second, third;
  scene.ads->AddListener(&first);
  scene.ads->AddListener(&second);
  scene.ads->AddListener(&third);
  first.onHeard = [&] {
    scene.ads->RemoveListener(&first);
    scene.ads->RemoveListener(&second);
  };
  scene.ads->onAdRewardedClosedResult(true);
  EXPECT_EQ(first.heard, 1);
  EXPECT_EQ(second.heard, 0) << "gone before its turn";
  EXPECT_EQ(third.heard, 1);
  // One added during a report hears the next one.
  ClosingListener late;
  third.onHeard = [&] { scene.ads->AddListener(&late); };
  scene.ads->onAdLoseClosedResult(false);
  EXPECT_EQ(late.heard, 0);
  third.onHeard = nullptr;
  scene.ads->onAdLoseClosedResult(false);
  EXPECT_EQ(late.heard, 1);
  scene.ads->RemoveListener(&third);
  scene.ads->RemoveListener(&late);
}

}  // namespace
