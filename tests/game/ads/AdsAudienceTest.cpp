/*
 * Checks three parts of the ad core that deal with the player and not with ads: when to ask for a
 * rating, which cross-promotion entries to hand out, and how the result of a share is reported.
 * The rating rule is a counter kept in the cache, the promotion list comes from the server's
 * reply, and the share result goes from the sheet back to the core on a later frame.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/AdsTestScene.h"

namespace {

using ads_test::AdsTestScene;

TEST(AdsAudienceTest, RatingRule) {
  struct Case {
    const char* what;
    int enabled, firstRate, frequency, repeats, alreadyRated, shouldRepeat;
    std::vector<int> answers;  // of consecutive calls in one start, from a counter of 0
  };
  // Take 3, 4 and 2 for first rate, frequency and repeats. The counter reaches 3 on the third
  // call, which prompts, and 7 = 3 + 4 on the seventh, which prompts again. 11 would be the next,
  // but both prompts of this start are used up.
  const Case cases[] = {
      {"off", 0, 3, 4, 1, 0, 0, {0, 0, 0}},
      // The first prompt counts towards the prompts of its start.
      {"first prompt only, once per start", 1, 3, 4, 1, 0, 0, {0, 0, 1, 0, 0, 0, 0, 0}},
      {"first prompt then every fourth", 1, 3, 4, 2, 0, 0, {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"two prompts allowed in a start", 1, 1, 2, 2, 0, 0, {1, 0, 1, 0, 0, 0, 0}},
      {"first rate 0: only the frequency", 1, 0, 2, 5, 0, 0, {0, 1, 0, 1}},
      {"frequency 0 never repeats", 1, 1, 0, 5, 0, 0, {1, 0, 0, 0}},
      {"frequency -1 always", 1, 1, -1, 3, 0, 0, {1, 1, 1, 0}},
      {"no repeats: only the exact first prompt", 1, 2, 1, 0, 0, 0, {0, 1, 0, 0}},
      {"already rated, no repeat", 1, 1, 1, 5, 1, 0, {1, 0, 0}},
      {"already rated, repeat", 1, 1, 1, 5, 1, 1, {1, 1, 1}},
      {"value 2 is handed back", 2, 1, 1, 2, 0, 0, {2, 2, 0}},
  };
  for (const Case& c : cases) {
    AdsTestScene scene;
    QKAdsManager& core = *scene.core;
    core._rateEnabled = c.enabled;
    core._firstRate = c.firstRate;
    core._rateSessionFrequency = c.frequency;
    core._rateSessionRepeats = c.repeats;
    core._alreadyRated = c.alreadyRated;
    core._shouldRepeatRate = c.shouldRepeat;
    std::vector<int> answers;
    // All calls go to one scene, because the counter and the number of prompts already given carry
    // over from one call to the next.
    for (std::size_t i = 0; i < c.answers.size(); ++i) answers.push_back(core.IsRateAvailable());
    EXPECT_EQ(answers, c.answers) << c.what;
    // The counter rises on every call, whether it prompts or not, and stands still only while
    // rating is off.
    const int expectedCounter = c.enabled == 0 ? 0 : static_cast<int>(c.answers.size());
    EXPECT_EQ(core._rateCounter, expectedCounter) << c.what;
    EXPECT_EQ(scene.cache().getInt("rate_counter", 0), expectedCounter) << c.what;
  }
  AdsTestScene scene;
  scene.core->_rateEnabled = 1;
  scene.core->IsRateAvailable();
  EXPECT_EQ(scene.log.countContaining("QK-Ads IsRateAvailable() - _rateCounter: 1 "), 1);
}

TEST(AdsAudienceTest, CrossPromotionListFromTheReply) {
  struct Case {
    const char* what;
    std::string reply;
    int enabled;
    std::string list;
  };
  const std::string referrer = QKAdsSettings{}._crossPromotionReferrer;
  // The number after crosspromotion counts pairs of address and image. In the list handed out the
  // referrer follows each address and a # closes each entry. In the third row the first pair has
  // no image, so the count falls from 2 to 1. A referrer set earlier in the same reply replaces
  // the default.
  const Case cases[] = {
      {"one entry gets the referrer", "257#crosspromotion#1#http://a#http://a.png", 1,
       "1#http://a" + referrer + "#http://a.png#"},
      {"switched off", "257#crosspromotion#1#http://a#http://a.png", 0, ""},
      {"an entry without an image is skipped", "257#crosspromotion#2#http://a##http://b#http://b.png", 1,
       "1#http://b" + referrer + "#http://b.png#"},
      {"own referrer", "257#SETSTRINGPROP#cross_promotion_referrer#?r=1#crosspromotion#1#http://a#i", 1,
       "1#http://a?r=1#i#"},
      {"no list", "257#", 1, ""},
  };
  for (const Case& c : cases) {
    AdsTestScene scene(ads_test::quickNetwork(), true, false);
    scene.http->reply.body = c.reply;
    scene.core->_crossPromotionEnabled = c.enabled;
    EXPECT_EQ(scene.core->GetCrossPromotionAds(), "") << c.what;  // before any reply
    scene.ads->Initialize();
    // The reply is taken in over the following frames, so the list is still empty right after
    // Initialize().
    scene.frames(3);
    EXPECT_EQ(scene.core->GetCrossPromotionAds(), c.list) << c.what;
  }
  // A list cached from an earlier start is not handed out before this start's reply.
  AdsTestScene cached(ads_test::quickNetwork(), true, false);
  cached.cache().setString("cross_promotion_string", "1#http://a#i#");
  cached.core->LoadCacheSettings(&cached.cache());
  EXPECT_EQ(cached.core->GetCrossPromotionAds(), "");
}

TEST(AdsAudienceTest, ShareReportsTheSheetsResult) {
  struct Sheet : services::IShareSheet {
    std::string asked;
    void share(const std::string& subject, const std::string& message, const std::string& url,
               std::function<void(const Result&)> done) override {
      asked = subject + "|" + message + "|" + url;
      done({"Completed", "mail"});  // from the sheet's own thread, as far as the core knows
    }
  };
  AdsTestScene scene;
  auto sheet = std::make_shared<Sheet>();
  services::ServiceLocator::current().shareSheet = sheet;
  scene.core->Share("Skarvel", "Beat my score", "https://example.com/skarvel");
  EXPECT_EQ(sheet->asked, "Skarvel|Beat my score|https://example.com/skarvel");
  // done has already run, yet nothing is logged: the core holds the result until the next frame,
  // so it is handled there whichever thread the sheet answers from.
  EXPECT_EQ(scene.log.countContaining("QK-Ads Share result: Completed, selected app: mail"), 0);
  scene.frames(1);
  EXPECT_EQ(scene.log.countContaining("QK-Ads Share result: Completed, selected app: mail"), 1);
}

}  // namespace
