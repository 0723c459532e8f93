/*
 * Drives the ad manager against a simulated ad network and consent service, and checks which
 * moments of play show an ad and what the game's listener hears about them. The tests set the
 * manager's switches and counters directly, trigger a moment, then let frames or seconds pass,
 * because a report can come on a later frame. An ad has to be loaded before it can be shown, so
 * most tests first set up the ad units and wait for them. The tables put settings beside expected
 * results, and each case gets a scene of its own so that no counter carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ads/AdsTestScene.h"

namespace {

using ads_test::AdsTestScene;
using services::AdFormat;

// A repeat setting of n shows an ad at every nth moment of its kind, 0 at none and -1 at each one;
// adRepeatPlay counts wins and losses together. adsEnabled is 1 for on and -1 for off. shown needs
// one entry for each letter of moments.
struct RepeatCase {
  const char* what;
  int adRepeatWin, adRepeatDie, adRepeatPlay, adsEnabled;
  std::string moments;  // W: a won run, D: a lost run
  std::vector<bool> shown;
};

TEST(AdPlacementPolicyTest, RepeatSettingsDecideWhichMomentsShowAnInterstitial) {
  // In the "WDW" case with adRepeatPlay 3, the win makes one run, the loss two and the second win
  // three, so only the last shows an ad. "WDD" reaches three on a loss, which shows that either
  // outcome can be the one that triggers it.
  const RepeatCase cases[] = {
      {"defaults never show", 0, 0, 0, 1, "WDWD", {false, false, false, false}},
      {"every second win", 2, 0, 0, 1, "WWW", {false, true, false}},
      {"every third run, won or lost", 0, 0, 3, 1, "WDW", {false, false, true}},
      {"every third run, ending on a loss", 0, 0, 3, 1, "WDD", {false, false, true}},
      {"-1 shows every time", 0, -1, 0, 1, "DD", {true, true}},
      {"ads off", 1, 1, 1, -1, "WD", {false, false}},
  };
  for (const RepeatCase& c : cases) {
    AdsTestScene scene;
    scene.setUpAdUnits();
    scene.core->_adRepeatWin = c.adRepeatWin;
    scene.core->_adRepeatDie = c.adRepeatDie;
    scene.core->_adRepeatPlay = c.adRepeatPlay;
    scene.core->_adsEnabled = c.adsEnabled;
    std::vector<bool> shown;
    // The wait for a loaded interstitial applies with ads off too, so a false there comes from the
    // setting and not from an ad that was still missing.
    for (char moment : c.moments) {
      const bool win = moment == 'W';
      // Let the next interstitial load before the next moment.
      ASSERT_TRUE(scene.runUntil([&] { return scene.core->IsInterstitialAdAvailableToShow(); })) << c.what;
      const auto heard = scene.moment([&] { win ? scene.ads->OnWin() : scene.ads->OnLose(); },
                                      win ? Placements::Win : Placements::Lose);
      // An empty result means that no report came, which is a failure even where no ad is due: the
      // game has to hear of each moment.
      ASSERT_TRUE(heard.has_value()) << c.what;
      shown.push_back(*heard);
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    // The reports alone could be wrong, so the network's own count of shown interstitials has to
    // match.
    EXPECT_EQ(scene.network->shownCount(AdFormat::Interstitial), std::count(c.shown.begin(), c.shown.end(), true))
        << c.what;
    if (c.adsEnabled != 1) {
      // Runs played with ads off are not counted, so they bring no later ad nearer.
      EXPECT_EQ(scene.core->_countOnWin + scene.core->_countOnDie, 0) << c.what;
    }
  }
}

TEST(AdPlacementPolicyTest, MomentsAreReportedOnALaterFrameAndNeverBlockedByAMissingAd) {
  AdsTestScene scene;  // no ad units at all
  // A setting of 1 asks for an ad at each win, so the false reported below comes from the missing
  // ad alone.
  scene.core->_adRepeatWin = 1;
  scene.ads->OnWin();
  EXPECT_TRUE(scene.listener.heard.empty());
  scene.frames(1);
  ASSERT_EQ(scene.listener.heard.size(), 1u);
  EXPECT_EQ(scene.listener.heard[0], std::make_pair(Placements::Win, false));
  EXPECT_EQ(scene.log.countContaining("QK-Ads NotifyEvent - ON_WIN"), 1);

  EXPECT_EQ(scene.moment([&] { scene.core->OnApplicationExit(); }, Placements::Exit), false);
  EXPECT_EQ(scene.core->_adShowingOnExit, 1);
  // The cast gets 11 past the compiler; the manager answers it with an exception at run time.
  EXPECT_THROW(scene.core->NotifyEvent(static_cast<QKAdsManager::EventType>(11)), std::out_of_range);
}

TEST(AdPlacementPolicyTest, LaunchDecision) {
  struct Case {
    const char* what;
    bool units;  // consent given and units set up
    bool fill;   // the interstitial loads
    int showOnFirstLaunch, launchCount, adEnabledOnLaunch;
    bool result;
    double latestSeconds;  // the report comes by then
  };
  // latestSeconds lies one second past the time limit where one applies: 31 for an interstitial
  // that does not load within 30, 11 for ad units that are not set up within 10. The others are
  // decided without such a wait and get 3.
  const Case cases[] = {
      {"shows the launch interstitial", true, true, 1, 1, 1, true, 3},
      {"first launch without the ad makes the next eligible", true, true, 0, 1, 1, false, 3},
      {"switched off on launch", true, true, 1, 4, 0, false, 3},
      {"no interstitial within 30 s", true, false, 1, 2, 1, false, 31},
      {"no ad units (no consent) within 10 s", false, true, 1, 2, 1, false, 11},
  };
  for (const Case& c : cases) {
    auto settings = ads_test::quickNetwork();
    settings.fill = c.fill;
    AdsTestScene scene(settings);
    if (c.units) {
      scene.core->updateConsentInformation();
      // This waits for the ad units to be set up, not for an interstitial to load, so it also ends
      // in the case where nothing fills.
      scene.runUntil([&] { return scene.core->isFinishLoadAds; });
    }
    scene.core->_showInterstitialOnFirstLaunch = c.showOnFirstLaunch;
    scene.core->_launchCount = c.launchCount;
    scene.core->_adEnabledOnLaunch = c.adEnabledOnLaunch;
    EXPECT_EQ(scene.moment([&] { scene.ads->OnLoaded(); }, Placements::Load, c.latestSeconds), c.result) << c.what;
    // The flag ends at 1 whatever it began as. Where it began at 0 the change also has to be in
    // the cache, checked below, so that the next start of the program finds it.
    EXPECT_EQ(scene.core->_showInterstitialOnFirstLaunch, 1) << c.what;
    EXPECT_EQ(scene.log.countContaining(
                  "ShowAdsOnLaunch - _showInterstitialOnFirstLaunch: " + std::to_string(c.showOnFirstLaunch) +
                  " _launchCount: " + std::to_string(c.launchCount)),
              1)
        << c.what;
    if (c.showOnFirstLaunch == 0) {
      EXPECT_EQ(scene.cache().getInt("show_interstitial_on_first", 0), 1);
    }

    // The decision is made once per program run.
    scene.listener.heard.clear();
    scene.ads->OnLoaded();
    // Twelve seconds outlast the 10-second wait for ad units, so a second decision in that case
    // would have been heard by now.
    scene.seconds(12);
    EXPECT_TRUE(scene.listener.heard.empty()) << c.what;
  }
}

TEST(AdPlacementPolicyTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  {
    AdsTestScene scene;  // no video ready
    EXPECT_FALSE(scene.ads->IsRewardedAvailable());
    // With no video ready the answer is false within 0.1 s; the call does not wait for one to
    // load.
    EXPECT_EQ(scene.moment([&] { scene.ads->ShowRewarded(); }, Placements::AdRewarded, 0.1), false);
  }
  {
    AdsTestScene scene;
    scene.setUpAdUnits();
    ASSERT_TRUE(scene.ads->IsRewardedAvailable());
    bool callback = false;
    // The outcome goes two ways, to the listener as a report and to the callback passed in, and
    // both have to say that the reward was earned.
    EXPECT_EQ(scene.moment([&] { scene.core->ShowVideoReward([&](bool earned) { callback = earned; }); },
                           Placements::AdRewarded),
              true);
    EXPECT_TRUE(callback);
    // A fresh video loads after the close.
    EXPECT_TRUE(scene.runUntil([&] { return scene.ads->IsRewardedAvailable(); }));
  }
  {
    auto settings = ads_test::quickNetwork();
    // Without autoClose the video stays up until the test closes it, which is what allows closing
    // it early.
    settings.autoClose = false;
    AdsTestScene scene(settings);
    scene.setUpAdUnits();
    scene.ads->ShowRewarded();
    ASSERT_TRUE(scene.network->showing().has_value());
    scene.seconds(0.5);
    // Closed half-way: the game still hears that no reward was earned.
    EXPECT_EQ(scene.moment([&] { EXPECT_TRUE(scene.network->closeShowing()); }, Placements::AdRewarded), false);
    scene.seconds(1);
    // A second later there is still exactly one report: the close must not be followed by another
    // for the same video.
    EXPECT_EQ(std::count(scene.listener.heard.begin(), scene.listener.heard.end(),
                         std::make_pair(Placements::AdRewarded, false)),
              1);
  }
}

TEST(AdPlacementPolicyTest, ClosingAnInterstitialReportsItsMomentAndLoadsTheNext) {
  auto settings = ads_test::quickNetwork();
  settings.autoClose = false;
  AdsTestScene scene(settings);
  scene.setUpAdUnits();
  scene.core->_adRepeatDie = 1;
  scene.ads->OnLose();
  ASSERT_TRUE(scene.network->showing().has_value());
  EXPECT_FALSE(scene.network->closeShowing());  // the close button comes after its countdown
  scene.seconds(0.6);
  // The close is what triggers the report, so it is the close and not OnLose that runs inside
  // moment().
  EXPECT_EQ(scene.moment([&] { EXPECT_TRUE(scene.network->closeShowing()); }, Placements::Lose), true);
  EXPECT_TRUE(scene.runUntil([&] { return scene.core->IsInterstitialAdAvailableToShow(); }));
}

TEST(AdPlacementPolicyTest, FailedLoadsAreRetriedAfterTwoMinutes) {
  auto settings = ads_test::quickNetwork();
  settings.fill = false;
  settings.failureMessage = "No fill (test)";
  AdsTestScene scene(settings);
  scene.core->updateConsentInformation();
  ASSERT_TRUE(scene.runUntil([&] { return scene.core->interstitialRetries > 0; }));
  // The flag is true although every load failed: it says that the units were set up, not that an
  // ad is ready.
  EXPECT_TRUE(scene.core->isFinishLoadAds);
  EXPECT_EQ(scene.core->interstitialRetries, 1);
  EXPECT_EQ(scene.core->rewardRetries, 1);
  EXPECT_EQ(scene.log.countContaining("Cannot load interstitial: No fill (test)"), 1);
  EXPECT_EQ(scene.log.countContaining("Cannot load video reaward: No fill (test)"), 2);  // both rewarded kinds

  scene.network->settings().fill = true;
  // Ads could fill from here on, but nothing asks for one until the retry is due. After 119 s
  // there is still none; two more seconds pass the 120 s mark and the retry succeeds, which also
  // puts the counter back to 0.
  scene.seconds(119);
  EXPECT_FALSE(scene.core->IsInterstitialAdAvailableToShow());
  scene.seconds(2);
  EXPECT_TRUE(scene.core->IsInterstitialAdAvailableToShow());
  EXPECT_TRUE(scene.core->IsRewardInterstitialAvailable());
  EXPECT_EQ(scene.core->interstitialRetries, 0);
}

TEST(AdPlacementPolicyTest, EmptyRewardedInterstitialIdLeavesThatUnitUnset) {
  AdsTestScene scene;
  scene.core->interstitialRewardId = "";
  scene.setUpAdUnits();
  EXPECT_TRUE(scene.core->isFinishLoadAds);
  EXPECT_FALSE(scene.core->IsRewardInterstitialAvailable());
  // Nothing is heard at all here, whereas ShowRewarded without a ready video reports false.
  EXPECT_EQ(scene.moment([&] { scene.core->ShowRewardInterstitial(); }, Placements::AdRewarded, 0.5), std::nullopt);
}

TEST(AdPlacementPolicyTest, BannerFollowsTheSettingsAndTheRun) {
  struct Case {
    const char* what;
    int adsEnabled, showBanner, showBannerInGame;
    bool visibleInRun, visibleAfterRun;
  };
  const Case cases[] = {
      {"hidden in runs", 1, 1, 0, false, true},
      {"kept in runs", 1, 1, 1, true, true},
      {"banners off", 1, 0, 0, false, false},
      {"ads off", -1, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    AdsTestScene scene;
    scene.setUpAdUnits();
    scene.seconds(0.1);
    // The switches change only after the units are set up, so the cases differ in their settings
    // and not in what was loaded.
    scene.core->_adsEnabled = c.adsEnabled;
    scene.core->_showBanner = c.showBanner;
    scene.core->_showBannerInGame = c.showBannerInGame;
    scene.ads->ShowBanner();
    scene.ads->EnterGame();
    EXPECT_EQ(scene.network->bannerVisible(), c.visibleInRun) << c.what;
    // Leaving the run brings back a banner that the run had hidden, but only where both ads and
    // banners are on.
    scene.ads->ExitGame();
    EXPECT_EQ(scene.network->bannerVisible(), c.visibleAfterRun) << c.what;
    EXPECT_EQ(scene.core->IsBannerShowing(), c.visibleAfterRun) << c.what;
  }
  AdsTestScene scene;
  scene.setUpAdUnits();
  scene.seconds(0.1);
  scene.ads->ShowBanner();
  scene.ads->OnPurchaseComplete();  // bought "no ads"
  EXPECT_FALSE(scene.network->bannerVisible());
  EXPECT_FALSE(scene.core->IsAdsEnabled());
  // -1 is the value for ads off, as in the tables above. It is in the cache as well as in memory,
  // so the purchase does not rest on this run alone.
  EXPECT_EQ(scene.cache().getInt("editor", 0), -1);
}

TEST(AdPlacementPolicyTest, ConsentStepDecidesWhetherTheSdkStarts) {
  using Zone = services::SimulatedAdNetworkSettings::ConsentZone;
  using Answer = services::SimulatedAdNetworkSettings::ConsentAnswer;
  struct Case {
    const char* what;
    Zone zone;
    Answer answer;
    std::string updateError;
    bool debugSettings;
    bool started;
    const char* logged;
  };
  // The first case sets Decline where no form is needed, so it would fail if that answer were
  // used. The debug case sets no zone but a dismissal, which can only be logged if the debug
  // settings made the form appear.
  const Case cases[] = {
      {"no consent needed", Zone::None, Answer::Decline, "", false, true, "QK-Ads Start ad network SDK initialization"},
      {"form accepted", Zone::Gdpr, Answer::Accept, "", false, true, "QK-Ads Ad network SDK initialization completed"},
      // A refusal still gets ads, chosen without the player's data.
      {"form declined", Zone::Gdpr, Answer::Decline, "", false, true, "consent form answered: decline"},
      {"form dismissed", Zone::Gdpr, Answer::Dismiss, "", false, false, "consent form dismissed without an answer"},
      {"form error", Zone::Gdpr, Answer::Error, "", false, false, "The consent form could not be shown"},
      {"update error", Zone::None, Answer::Accept, "Consent server unreachable", false, false,
       "Consent server unreachable"},
      {"debug build forces the European zone", Zone::None, Answer::Dismiss, "", true, false,
       "consent form dismissed without an answer"},
  };
  for (const Case& c : cases) {
    auto settings = ads_test::quickNetwork();
    settings.consentZone = c.zone;
    settings.consentAnswer = c.answer;
    settings.consentUpdateError = c.updateError;
    AdsTestScene scene(settings);
    scene.core->debugConsentSettings = c.debugSettings;
    scene.core->testDeviceIds = {"hashed-device-1"};
    scene.ads->UpdateConsentInformation();
    scene.seconds(1);
    EXPECT_EQ(scene.core->isFinishLoadAds, c.started) << c.what;
    EXPECT_EQ(scene.ads->isConsentAccepted(), c.started) << c.what;
    EXPECT_EQ(scene.log.countContaining(c.logged), 1) << c.what;
    EXPECT_EQ(scene.consent->lastRequest().debugGeographyEea, c.debugSettings) << c.what;
    // The device ids are set in each case, but the consent request carries them only with the
    // debug settings on. The ad network gets them whenever it starts, as checked below.
    EXPECT_EQ(scene.consent->lastRequest().testDeviceHashedIds.size(), c.debugSettings ? 1u : 0u) << c.what;
    if (c.started) {
      EXPECT_EQ(scene.network->testDeviceIds(), std::vector<std::string>{"hashed-device-1"});
      EXPECT_TRUE(scene.network->pausesAppWhileFullScreen());
    }
  }
}

}  // namespace

namespace {

// An ad chosen from the player's data only while they allow it: every request says
// which, and withdrawing reloads what was loaded under the consent withdrawn.
TEST(AdPlacementPolicyTest, EveryRequestCarriesThePersonalisationInForceAndAWithdrawalRequestsAgain) {
  // With no personalisedAds function set, all four requests go out as non-personalised: without an
  // answer the manager takes the stricter choice.
  AdsTestScene unset;
  unset.setUpAdUnits();
  EXPECT_EQ(unset.network->requestCount(true), 0);
  EXPECT_EQ(unset.network->requestCount(false), 4);  // the banner and the three full-screen units

  AdsTestScene scene;
  bool allowed = true;
  // The function reads allowed through a reference, so changing the variable below changes the
  // answer for later requests without setting anything anew.
  scene.core->personalisedAds = [&allowed] { return allowed; };
  scene.setUpAdUnits();
  EXPECT_EQ(scene.network->requestCount(true), 4);
  EXPECT_EQ(scene.network->requestCount(false), 0);
  EXPECT_EQ(scene.log.countContaining("AdNetwork: request interstitial ca-app-pub-3940256099942544/1033173712: "
                                      "personalised"),
            1);
  scene.ads->ShowBanner();
  allowed = false;
  scene.ads->ResetConsent();
  // All four units were asked for again, the ones already loaded included, and this time without
  // personalisation.
  EXPECT_EQ(scene.network->requestCount(false), 4);
  EXPECT_EQ(scene.log.countContaining(": non-personalised"), 4);
  // Gives the replacements time to load before the banner and the interstitial are checked.
  scene.seconds(0.5);
  EXPECT_TRUE(scene.network->bannerVisible());  // the new banner shows as the old one did
  EXPECT_TRUE(scene.core->IsInterstitialAdAvailableToShow());
}

}  // namespace
