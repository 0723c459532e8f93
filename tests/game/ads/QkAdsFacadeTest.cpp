/*
 * Exercises the facade that the game talks to: start-up completion, listener reports, the
 * connection watchdog, dispatch by method name and the platform answers. Calls go in through the
 * facade and come back as placement and flag pairs in a listener. Some reports arrive inside the
 * call and others a frame later, so where a test runs its frames is part of what it checks.
 * Listeners are held by pointer, and a test's own listener must be removed before it goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include "game/ads/EditorPlatform.h"
#include "game/ads/IQKCompleteListener.h"
#include "tests/game/ads/AdsTestScene.h"

namespace {

using ads_test::AdsTestScene;
using ads_test::ListenerLog;
using Heard = std::pair<Placements, bool>;

struct CompletionLog : IQKCompleteListener {
  int calls = 0;
  void OnInitializationComplete() override { ++calls; }
};

TEST(QkAdsFacadeTest, InitializationReportsCompletionOnceTheServerWasAsked) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  CompletionLog completion;
  scene.ads->AddCompleteListener(&completion);
  // Building the scene does not complete the start-up; that needs Initialize and the server's
  // answer.
  EXPECT_FALSE(scene.ads->LoadingComplete());
  scene.ads->Initialize();
  scene.frames(3);
  EXPECT_TRUE(scene.ads->LoadingComplete());
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(scene.log.countContaining("SKVL: QkAds - onInitializationComplete()"), 1);
  EXPECT_EQ(QkAds::GetInstance(), scene.ads);

  // The transfer failing still completes the start-up (the launch waits for it).
  AdsTestScene down(ads_test::quickNetwork(), true, false);
  // The second scene shares the completion counter, so it moves from 1 to 2 if the failed transfer
  // completes too.
  down.http->reply = {false, 0, "", "Couldn't connect to server"};
  down.ads->AddCompleteListener(&completion);
  down.ads->Initialize();
  down.frames(3);
  EXPECT_EQ(completion.calls, 2);
}

TEST(QkAdsFacadeTest, ListenersHearEveryResultInOrderAndRemoveOneEntryAtATime) {
  AdsTestScene scene;
  ListenerLog first, second;
  scene.ads->AddListener(&first);
  scene.ads->AddListener(&second);
  scene.ads->AddListener(&first);
  scene.ads->onAdExitClosedResult(true);
  // Registering a listener twice gives it two entries, so it hears one report twice.
  EXPECT_EQ(first.heard, (std::vector<Heard>{{Placements::Exit, true}, {Placements::Exit, true}}));
  // Takes out one of the two entries, so this listener goes on hearing reports once each.
  scene.ads->RemoveListener(&first);
  scene.ads->RemoveListener(&second);
  scene.ads->RemoveListener(&second);  // not there any more: nothing happens
  scene.ads->onAdRewardedClosedResult(false);
  EXPECT_EQ(first.heard.back(), Heard(Placements::AdRewarded, false));
  // Two from the first report and one from the second make 3. The other listener stays at 1, since
  // it was removed in between.
  EXPECT_EQ(first.heard.size(), 3u);
  EXPECT_EQ(second.heard.size(), 1u);
  EXPECT_EQ(scene.log.countContaining("SKVL: QkAds - onAdRewardedClosedResult() data: False"), 1);
  // One entry is still left. The listener is declared after the scene and so destroyed before it,
  // which would leave the facade with a dangling pointer.
  scene.ads->RemoveListener(&first);
}

TEST(QkAdsFacadeTest, ShowBannerAlwaysReportsTheLoadMoment) {
  AdsTestScene scene;  // no banner was ever set up
  scene.ads->ShowBanner();
  // The report comes without a banner and before any frame, so a caller waiting on the load moment
  // is not held up.
  EXPECT_EQ(scene.listener.heard, (std::vector<Heard>{{Placements::Load, true}}));
}

TEST(QkAdsFacadeTest, WithoutInternetWinAndLoseReportFalseAtOnce) {
  AdsTestScene scene(ads_test::quickNetwork(), false);
  // Both repeat settings are set away from their default of 0, so the ad settings are not simply
  // left off while the connection is missing.
  scene.core->_adRepeatWin = 1;
  scene.core->_adRepeatDie = 1;
  scene.ads->OnWin();
  scene.ads->OnLose();
  EXPECT_EQ(scene.listener.heard, (std::vector<Heard>{{Placements::Win, false}, {Placements::Lose, false}}));
  // Offline moments are not counted, so they do not bring the next ad closer.
  EXPECT_EQ(scene.core->_countOnWin + scene.core->_countOnDie, 0);
  scene.frames(2);
  // The extra frames would bring out a second, delayed report for the same moment; there must be
  // none.
  EXPECT_EQ(scene.listener.heard.size(), 2u);
}

TEST(QkAdsFacadeTest, ConnectionWatchdog) {
  AdsTestScene scene(ads_test::quickNetwork(), false);
  EXPECT_FALSE(scene.ads->IsReconnectionAvailable());
  scene.ads->InitializeWatchdog(true);
  EXPECT_EQ(scene.log.countContaining("Initialize Watchdog service:  delayed "), 1);
  // Six seconds take in the tries at 0 and 5 seconds but stop short of the one at 10.
  scene.seconds(6);
  EXPECT_EQ(scene.log.countContaining("ConnectionWatchdog: Try to connect!"), 2);  // at once, then after 5 s
  EXPECT_FALSE(scene.ads->IsReconnectionAvailable());

  scene.setOnline(true);
  // This brings the total to 11 seconds, past the try at 10 seconds, which is the first to find a
  // connection.
  scene.seconds(5);
  EXPECT_EQ(scene.log.countContaining("Internet connection available, will connect as soon as possible"), 1);
  // The watchdog started with true only marks that reconnecting is possible. The caller decides
  // when to do it.
  EXPECT_TRUE(scene.ads->IsReconnectionAvailable());
  EXPECT_EQ(scene.log.countContaining("IsReconnnectionAvailable? True"), 1);

  EXPECT_TRUE(scene.ads->ConnectionRetry());
  scene.ads->ConnectionRetryUp();
  // One recorded retry uses up the allowance.
  EXPECT_FALSE(scene.ads->ConnectionRetry());
  EXPECT_EQ(scene.log.countContaining("ConnectionRetryUp: 1"), 1);

  scene.ads->InitializeServices(false);
  // Starting the services clears the mark, so the same reconnection is not offered twice.
  EXPECT_FALSE(scene.ads->IsReconnectionAvailable());

  // Once connected, a new watchdog ends at once without trying.
  scene.log.clear();
  scene.ads->InitializeWatchdog(false);
  scene.seconds(6);
  EXPECT_EQ(scene.log.countContaining("ConnectionWatchdog: Try to connect!"), 0);
}

TEST(QkAdsFacadeTest, ImmediateWatchdogStartsTheConsentStepWhenOnline) {
  AdsTestScene scene;
  scene.ads->InitializeWatchdog(false);
  // Started with false while online, the watchdog goes straight to connecting instead of raising
  // the mark.
  EXPECT_EQ(scene.log.countContaining("Internet connection available, will try to connect now"), 1);
  // Consent and ad loading take several frames, so the test waits for the result instead of a
  // fixed count.
  EXPECT_TRUE(scene.runUntil([&] { return scene.core->isFinishLoadAds; }));
  EXPECT_TRUE(scene.ads->isConsentAccepted());
}

TEST(QkAdsFacadeTest, NameDispatchRunsTheNamedHandler) {
  struct Case {
    const char* method;
    std::optional<std::string> args;
    // With 0 the report comes inside the dispatch call, with 1 on the next frame.
    int framesBefore;  // when the listener hears it
    std::vector<Heard> heard;
  };
  // "true" and "True" count as true, while "no" and a missing argument count as false. The missing
  // argument is the case that is reported a frame late.
  const Case cases[] = {
      {"onAdLoseClosedResult", "true", 0, {{Placements::Lose, true}}},
      {"onAdLoadClosedResult", "True", 0, {{Placements::Load, true}}},
      {"onAdWinClosedResult", "no", 0, {{Placements::Win, false}}},
      {"onAdInterstitialClosedResult", std::nullopt, 1, {{Placements::AdInterstitial, false}}},
      {"OnAdLoseClosedResult", "true", 0, {}},  // names match exactly
      {"noSuchOperation", "true", 0, {}},
  };
  for (const Case& c : cases) {
    AdsTestScene scene;
    scene.ads->CallbackListener(c.method, c.args);
    if (c.framesBefore == 0) {
      EXPECT_EQ(scene.listener.heard, c.heard) << c.method;
    } else {
      EXPECT_TRUE(scene.listener.heard.empty()) << c.method;
    }
    scene.frames(1);
    // Compared again after a frame, so that reports made inside the call are not repeated later.
    EXPECT_EQ(scene.listener.heard, c.heard) << c.method;
  }
}

TEST(QkAdsFacadeTest, EditorPlatformAnswersWithDefaultsAndReportsThroughTheDispatch) {
  AdsTestScene scene;
  // Sends the editor's callbacks through the facade's name dispatch, so a method name that does
  // not match a handler exactly would leave its report unheard.
  EditorPlatform editor([&](const std::string& method, const std::optional<std::string>& value) {
    scene.ads->CallbackListener(method, value);
  });
  editor.OnLoaded();
  editor.OnLose();
  editor.ShowInterstitial();
  // No frame has run, so all three reports arrived inside the calls, in the order they were made.
  EXPECT_EQ(
      scene.listener.heard,
      (std::vector<Heard>{{Placements::Load, true}, {Placements::Lose, true}, {Placements::AdInterstitial, true}}));
  EXPECT_TRUE(editor.LoadingComplete());
  EXPECT_FALSE(editor.IsRewardedAvailable());
  EXPECT_EQ(editor.GetIntProperty("x", 4), 4);
  EXPECT_EQ(editor.GetDeviceLanguage(), "en");
  EXPECT_EQ(editor.GetText("k"), "empty");
  // This operation has no default answer in the editor: it throws, and a caller there must not
  // rely on it.
  EXPECT_THROW(editor.UpdateConsentInformation(), std::logic_error);
}

TEST(QkAdsFacadeTest, AndroidPlatformAnswers) {
  AdsTestScene scene;
  // The language is empty here, where the editor platform answers "en".
  EXPECT_EQ(scene.ads->GetDeviceLanguage(), "");
  EXPECT_EQ(scene.ads->GetText("title"), "empty");
  scene.ads->OnRate();
  scene.ads->CloseApp();
  // Closing only records a request to quit, so the scene stays usable for the checks below.
  EXPECT_TRUE(scene.runtime.runtime().application().quitRequested());
  scene.core->_rateEnabled = 2;
  scene.core->_firstRate = 1;
  EXPECT_FALSE(scene.ads->RateAvailable());  // a prompt with value 2 is not a yes
  scene.core->_rateEnabled = 1;
  scene.core->_rateCounter = 1;
  scene.core->_firstRate = 2;
  EXPECT_TRUE(scene.ads->RateAvailable());
}

}  // namespace
