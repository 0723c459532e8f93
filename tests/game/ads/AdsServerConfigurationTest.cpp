#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/ads/AdsServerAddress.h"
#include "tests/game/ads/AdsTestScene.h"

namespace {

using ads_test::AdsTestScene;
using Response = services::IHttpClient::Response;

TEST(AdsServerConfigurationTest, RequestAddressCarriesTheEncodedPackageAndCountry) {
  struct Case {
    const char* country;
    const char* ending;
  };
  const Case cases[] = {
      {"not_setted", "&getcountry=Y"}, {"NOT_SETTED", "&getcountry=Y"},         {"de", "&countrycode=de"},
      {"none", "&countrycode=none"},   {"a&b=c#", "&countrycode=a%26b%3Dc%23"},
  };
  for (const Case& c : cases) {
    const std::string address = QKAdsManager::RequestAddress("http://ads.test", "com.dunmoreworks.skarvel", c.country);
    EXPECT_EQ(address,
              std::string("http://ads.test/web_services/RequestInfo.aspx?package=com.dunmoreworks.skarvel") + c.ending);
  }
  EXPECT_EQ(QKAdsManager::RequestAddress("http://h", "a b/c", "not_setted"),
            "http://h/web_services/RequestInfo.aspx?package=a%20b%2Fc&getcountry=Y");
}

TEST(AdsServerConfigurationTest, ServerAddressComesFromTheCommandLineThenThePreference) {
  testing_support::TestRuntime t;
  EXPECT_EQ(AdsServerAddress::Resolve(""), AdsServerAddress::kDefault);
  t.runtime().preferences().setString(AdsServerAddress::kPreferenceKey, "https://cfg.example.com/");
  EXPECT_EQ(AdsServerAddress::Resolve(""), "https://cfg.example.com");
  EXPECT_EQ(AdsServerAddress::Resolve("http://127.0.0.1:9000"), "http://127.0.0.1:9000");
  EXPECT_EQ(AdsServerAddress::Resolve("ftp://x"), "https://cfg.example.com");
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
    scene.core->Initialize(false, [&] { ++finished; });
    scene.frames(3);
    EXPECT_EQ(finished, 1) << c.what;
    EXPECT_EQ(scene.core->_adRepeatWin == 2, c.applied) << c.what;
    EXPECT_EQ(scene.core->_adsServerRequestCompleted, c.applied ? 1 : 0) << c.what;
    EXPECT_EQ(scene.preferences().getInt("remote_config_success", 0), c.applied ? 1 : 0) << c.what;
    EXPECT_EQ(scene.log.countContaining(c.logged), 1) << c.what;
    EXPECT_EQ(scene.log.countContaining("Connecting to Ads Server url: http://127.0.0.1:8257/web_services/"), 1);
  }
}

TEST(AdsServerConfigurationTest, AppliedReplyIsCachedForTheNextStart) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  scene.http->reply.body = "257#IPCOUNTRY#de#SETPROP#enable_ADS#0#SETPROP#rate_counter#4#dip#1#admob";
  scene.core->Initialize(false, nullptr);
  scene.frames(3);
  EXPECT_FALSE(scene.core->IsAdsEnabled());                            // live at once
  EXPECT_EQ(scene.core->_rateCounter, 0);                              // cached only
  EXPECT_EQ(scene.core->_fullScreenAdsDisplayPriorityWiFi, "admob#");  // copied: the reply had no Wi-Fi list
  EXPECT_EQ(QKAdsManager::_adsPriority, (std::vector<std::string>{"admob", ""}));
  EXPECT_EQ(scene.preferences().getString("diplay_interstitial_priority_wifi"), "admob#");
  EXPECT_EQ(scene.preferences().getInt("enable_ADS", 9), 0);
  EXPECT_EQ(scene.http->urls.back().substr(scene.http->urls.back().size() - 13), "&getcountry=Y");

  scene.http->reply.body = "257#";
  QKAdsManager& next = scene.runtime.world().createObject("next start").addComponent<QKAdsManager>();
  next.Initialize(false, nullptr);
  scene.frames(3);
  EXPECT_EQ(next._rateCounter, 4);
  EXPECT_TRUE(next.IsAdsEnabled());  // "enable_ADS" is not the key that is read
  EXPECT_EQ(next.GetCountry("xx"), "de");
  EXPECT_EQ(scene.http->urls.back().substr(scene.http->urls.back().size() - 15), "&countrycode=de");
}

TEST(AdsServerConfigurationTest, ReplyLineShowsControlCharactersAsCodes) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  scene.http->reply.body = "257#\nE: forged line";
  scene.core->Initialize(false, nullptr);
  scene.frames(3);
  EXPECT_EQ(scene.log.countContaining("Connecting to Ads Server: 257#\\x0AE: forged line"), 1);
}

}  // namespace
