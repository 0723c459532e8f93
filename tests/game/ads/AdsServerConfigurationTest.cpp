/*
 * Checks how the ads core talks to its settings server: which address it asks, which replies it
 * accepts and where the settings in them end up. The reply tests share one path: a reply is placed
 * on the fake HTTP client, Initialize sends the request, and three frames let the answer arrive
 * before fields, cache and log are read. Two stores are kept apart, the framework's cache and the
 * game's own preferences, and several tests check that a key lands in one and not the other.
 * Scenes are built with initialisation off, because replies and stored values must be in place
 * before Initialize runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/ads/AdsServerAddress.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "tests/game/ads/AdsTestScene.h"

namespace {

using ads_test::AdsTestScene;
using Response = services::IHttpClient::Response;

TEST(AdsServerConfigurationTest, RequestAddressCarriesTheEncodedPackageAndCountry) {
  struct Case {
    const char* country;
    const char* ending;
  };
  // "not_setted" in either letter case means no country is known, so the server is asked for one
  // with getcountry=Y. Other text, "none" included, is sent as a code. The last row would break
  // the query if sent raw: & would start a new parameter and # would end the query, hence
  // a%26b%3Dc%23.
  const Case cases[] = {
      {"not_setted", "&getcountry=Y"}, {"NOT_SETTED", "&getcountry=Y"},         {"de", "&countrycode=de"},
      {"none", "&countrycode=none"},   {"a&b=c#", "&countrycode=a%26b%3Dc%23"},
  };
  for (const Case& c : cases) {
    const std::string address = QKAdsManager::RequestAddress("http://ads.test", "com.dunmoreworks.skarvel", c.country);
    EXPECT_EQ(address,
              std::string("http://ads.test/web_services/RequestInfo.aspx?package=com.dunmoreworks.skarvel") + c.ending);
  }
  // The package is encoded as a query value, so a space becomes %20 rather than + and the slash
  // becomes %2F.
  EXPECT_EQ(QKAdsManager::RequestAddress("http://h", "a b/c", "not_setted"),
            "http://h/web_services/RequestInfo.aspx?package=a%20b%2Fc&getcountry=Y");
}

TEST(AdsServerConfigurationTest, ServerAddressComesFromTheCommandLineThenThePreference) {
  testing_support::TestRuntime t;
  // With no command-line address and nothing stored, the built-in default is the last resort.
  EXPECT_EQ(AdsServerAddress::Resolve(""), AdsServerAddress::kDefault);
  // The stored address ends in a slash and resolves without it. RequestAddress appends
  // "/web_services/...", so a kept slash would be doubled.
  t.runtime().preferences().setString(AdsServerAddress::kPreferenceKey, "https://cfg.example.com/");
  EXPECT_EQ(AdsServerAddress::Resolve(""), "https://cfg.example.com");
  EXPECT_EQ(AdsServerAddress::Resolve("http://127.0.0.1:9000"), "http://127.0.0.1:9000");
  // An address with an unaccepted scheme counts as not given: the result falls back to the stored
  // preference, not straight to the default.
  EXPECT_EQ(AdsServerAddress::Resolve("ftp://x"), "https://cfg.example.com");
  // Rejected here are a missing scheme, an empty host with or without a path, a space, a query
  // string, and a scheme other than HTTP. The scheme is compared without regard to case, as the
  // uppercase address below shows.
  const char* invalid[] = {"", "127.0.0.1:8257", "http://", "http:///x", "http://a b", "http://a?x=1", "file:///etc"};
  for (const char* address : invalid) EXPECT_FALSE(AdsServerAddress::IsValid(address)) << address;
  EXPECT_TRUE(AdsServerAddress::IsValid("HTTP://localhost:8257"));
}

TEST(AdsServerConfigurationTest, OnlyAnAcceptedReplyIsAppliedAndTheCompletionAlwaysRuns) {
  struct Case {
    const char* what;
    Response reply;
    bool applied;
    const char* logged;
  };
  // The prefix "257#" decides acceptance. "2572" has four characters but no # in fourth place, and
  // "256#..." has the right shape but the wrong number, so its otherwise valid SETPROP must change
  // nothing.
  const Case cases[] = {
      {"accepted",
       {true, 200, "257#SETPROP#ad_repeat_win#2", ""},
       true,
       "Connecting to Ads Server -> Connection succeeded"},
      {"too short", {true, 200, "2572", ""}, false, "Connecting to Ads Server: 2572"},
      {"wrong head", {true, 200, "256#SETPROP#ad_repeat_win#2", ""}, false, "Connecting to Ads Server: 256#"},
      {"transfer failed",
       {false, 500, "", "HTTP status 500"},
       false,
       "Connecting to Ads Server -> Connection failed: HTTP status 500"},
  };
  for (const Case& c : cases) {
    AdsTestScene scene(ads_test::quickNetwork(), true, false);
    scene.http->reply = c.reply;
    int finished = 0;
    // The completion is counted rather than flagged, so that a second call would fail the test as
    // surely as a missing one.
    scene.core->Initialize(false, [&] { ++finished; });
    scene.frames(3);
    EXPECT_EQ(finished, 1) << c.what;
    // Both sides are booleans: an accepted reply must set the field to 2, and a rejected one must
    // leave it at some other value.
    EXPECT_EQ(scene.core->_adRepeatWin == 2, c.applied) << c.what;
    EXPECT_EQ(scene.core->_adsServerRequestCompleted, c.applied ? 1 : 0) << c.what;
    // The fallback of 0 makes a missing key and a stored 0 read alike, so a rejected reply may
    // leave either.
    EXPECT_EQ(scene.cache().getInt("remote_config_success", 0), c.applied ? 1 : 0) << c.what;
    EXPECT_EQ(scene.log.countContaining(c.logged), 1) << c.what;
    // The request line is logged once whatever the outcome, failed transfers included.
    EXPECT_EQ(scene.log.countContaining("Connecting to Ads Server url: http://127.0.0.1:8257/web_services/"), 1);
  }
}

// Two managers share one runtime and therefore one cache. The first receives the settings, the
// second starts from what was stored, which separates settings that act at once from those that
// wait for the next start.
TEST(AdsServerConfigurationTest, AppliedReplyIsCachedForTheNextStart) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  scene.http->reply.body = "257#IPCOUNTRY#de#SETPROP#enable_ADS#0#SETPROP#rate_counter#4#dip#1#admob";
  scene.core->Initialize(false, nullptr);
  scene.frames(3);
  EXPECT_FALSE(scene.core->IsAdsEnabled());                            // live at once
  EXPECT_EQ(scene.core->_rateCounter, 0);                              // cached only
  EXPECT_EQ(scene.core->_fullScreenAdsDisplayPriorityWiFi, "admob#");  // copied: the reply had no Wi-Fi list
  // The stored list "admob#" ends in its separator, so splitting it at # gives "admob" and then an
  // empty entry.
  EXPECT_EQ(QKAdsManager::_adsPriority, (std::vector<std::string>{"admob", ""}));
  EXPECT_EQ(scene.cache().getString("diplay_interstitial_priority_wifi"), "admob#");
  // The fallback 9 differs from the sent 0, so a missing key cannot pass for a stored one.
  EXPECT_EQ(scene.cache().getInt("enable_ADS", 9), 0);
  // The suffix is 13 characters long. This request went out before the reply named a country, so
  // it still asks for one.
  EXPECT_EQ(scene.http->urls.back().substr(scene.http->urls.back().size() - 13), "&getcountry=Y");

  // This reply is accepted but carries no settings, so the values checked on the second manager
  // must come from the cache.
  scene.http->reply.body = "257#";
  QKAdsManager& next = scene.runtime.world().createObject("next start").addComponent<QKAdsManager>();
  next.Initialize(false, nullptr);
  scene.frames(3);
  EXPECT_EQ(next._rateCounter, 4);
  EXPECT_TRUE(next.IsAdsEnabled());  // "enable_ADS" is not the key that is read
  // The argument is a fallback, and "xx" would come back had no country been cached.
  EXPECT_EQ(next.GetCountry("xx"), "de");
  EXPECT_EQ(scene.http->urls.back().substr(scene.http->urls.back().size() - 15), "&countrycode=de");
}

// A reply naming the game's own keys and the server address reaches only the ads
// cache: the player's settings and the address the next start talks to stay.
TEST(AdsServerConfigurationTest, AReplyCannotRewriteTheGamesSettingsOrTheServerAddress) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  engine::Preferences& game = scene.gameSettings();
  game.setInt("PlayerCar", 4);
  game.setInt("Sound", 1);
  // The reply mixes keys that already have a value with keys that have none, so both overwriting
  // and creating would be noticed. The one genuine ads setting stands last, which shows the parser
  // got past all the others.
  scene.http->reply.body =
      "257#SETPROP#PlayerCar#99#SETPROP#Sound#0#SETPROP#Music#0#SETPROP#TurnMode#2#SETPROP#Camara#0"
      "#SETSTRINGPROP#urlRate#http://elsewhere#SETSTRINGPROP#ads_server_url#http://elsewhere"
      "#SETPROP#IndexCarSelection#13#SETPROP#ad_repeat_win#2";
  scene.core->Initialize(false, nullptr);
  scene.frames(3);
  EXPECT_EQ(scene.core->_adRepeatWin, 2);
  for (const char* key : {"Music", "TurnMode", "Camara", "urlRate", "ads_server_url", "IndexCarSelection"}) {
    EXPECT_FALSE(game.hasKey(key)) << key;
  }
  EXPECT_EQ(game.getInt("PlayerCar"), 4);
  EXPECT_EQ(game.getInt("Sound"), 1);
  // Resolve reads the game's preferences, so the ads_server_url held in the ads cache has no
  // effect on it.
  EXPECT_EQ(AdsServerAddress::Resolve(""), AdsServerAddress::kDefault);
  // Unknown to the framework, but kept in its cache as sent.
  EXPECT_EQ(scene.cache().getInt("PlayerCar"), 99);
  EXPECT_EQ(scene.cache().getString("ads_server_url"), "http://elsewhere");

  // A Configuration built earlier in the process could hold values read before this test, so it is
  // dropped and a new one reads the present preferences.
  Configuration::DiscardInstance();
  Configuration& settings = Configuration::Instance();
  // The stored 4 selects CarF100, where the reply had sent 99. Music has no stored value and still
  // reads as on, although the reply sent 0.
  EXPECT_EQ(settings.getPlayerCarType(), ePlayerCarType::CarF100);
  EXPECT_TRUE(settings.getSound());
  EXPECT_TRUE(settings.getMusic());
  EXPECT_EQ(Common::inputSchemeOf(settings.getInputMode()), 2);
}

// Earlier builds kept the cache among the game's settings: the framework's keys move
// over once, the game's stay where they are.
TEST(AdsServerConfigurationTest, AnEarlierCacheAmongTheSettingsMovesOverOnce) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  engine::Preferences& game = scene.gameSettings();
  // The first four values belong to the framework and must move. The car, the server address and
  // the unknown key must stay.
  game.setInt("launch_count", 6);
  game.setInt("use_p1", 0);
  game.setString("country_code", "fr");
  game.setInt("already_rated", 1);
  game.setInt("PlayerCar", 3);
  game.setString("ads_server_url", "http://127.0.0.1:9000");
  game.setInt("some_server_key", 5);
  scene.core->Initialize(false, nullptr);
  scene.frames(3);
  // Initialize counts a launch on top of the value moved over: 6 becomes 7.
  EXPECT_EQ(scene.core->_launchCount, 7);
  EXPECT_EQ(scene.core->_useP1, 0);
  EXPECT_EQ(scene.core->_alreadyRated, 1);
  EXPECT_EQ(scene.core->GetCountry("xx"), "fr");
  for (const char* key : {"launch_count", "use_p1", "country_code", "already_rated"}) {
    EXPECT_FALSE(game.hasKey(key)) << key;
    EXPECT_TRUE(scene.cache().hasKey(key)) << key;
  }
  EXPECT_EQ(game.getInt("PlayerCar"), 3);
  EXPECT_EQ(game.getString("ads_server_url"), "http://127.0.0.1:9000");
  // A key the framework does not know is left behind, even though it might have come from a server
  // reply.
  EXPECT_EQ(game.getInt("some_server_key"), 5);
  EXPECT_FALSE(scene.cache().hasKey("some_server_key"));

  // Once the cache is in use, nothing more moves.
  game.setInt("launch_count", 40);
  // The second start counts on from the cache, 7 to 8. Had the 40 been moved over, the result
  // would be 41.
  scene.core->Initialize(false, nullptr);
  scene.frames(3);
  EXPECT_EQ(scene.core->_launchCount, 8);
  EXPECT_EQ(game.getInt("launch_count"), 40);
}

TEST(AdsServerConfigurationTest, ReplyLineShowsControlCharactersAsCodes) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  // A raw line break in the reply would start a new log line that reads like a genuine error
  // entry. It must be logged as the four characters \x0A, keeping the reply on one line.
  scene.http->reply.body = "257#\nE: forged line";
  scene.core->Initialize(false, nullptr);
  scene.frames(3);
  EXPECT_EQ(scene.log.countContaining("Connecting to Ads Server: 257#\\x0AE: forged line"), 1);
}

}  // namespace
