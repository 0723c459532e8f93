// A player's first two starts against a local configuration server, through the real
// services and the first scene's ads start-up. One test in its own program: the cloud
// service components are singletons, usable once per program.
#include <gtest/gtest.h>

#include <thread>

#include "content/AdsStartup.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/ads/QKAdsManager.h"
#include "game/ads/QkAds.h"
#include "game/ads/Utility.h"
#include "game/common/Logger.h"
#include "game/launch/CloudServicesManager.h"
#include "services/DesktopServices.h"
#include "services/LocalConfigServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

engine::Runtime::Options online(const std::string& dataDir) {
  engine::Runtime::Options options;
  options.dataDir = dataDir;
  options.headless = true;
  return options;
}

// Frames (with a little real time for the server's thread) until `done`, for at most
// 20 s of real time.
bool runUntil(engine::Runtime& runtime, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    runtime.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

TEST(AdsStartupEndToEndTest, FirstStartAsksForTheCountryAndTheNextSendsIt) {
  testing_support::TempDir dataDir;
  testing_support::LogCapture log;
  services::LocalConfigServer server;
  ASSERT_TRUE(server.start());
  server.setReply("257#IPCOUNTRY#de#SETPROP#ad_repeat_win#2#SETPROP#rate_frequency#9#dip#1#admob");
  ASSERT_TRUE(engine::files::writeAtomically(dataDir.file("remote_config.json"),
                                             R"({"open_app_interstitial_enabled": false})"));
  const std::string request = std::string(services::LocalConfigServer::kPath) + "?package=com.dunmoreworks.skarvel";
  {
    engine::Runtime runtime(online(dataDir.path()));
    std::string error;
    auto installed = services::DesktopServices::create({dataDir.path(), server.baseUrl(), "", "", "", {}}, &error);
    ASSERT_TRUE(installed) << error;
    runtime.world().createObject("Logger").addComponent<Logger>();
    content::addAdsStartup();
    ASSERT_TRUE(runUntil(runtime, [] { return QkAds::GetInstance() && QkAds::GetInstance()->LoadingComplete(); }));
    ASSERT_EQ(server.requests(), std::vector<std::string>{request + "&getcountry=Y"});
    QKAdsManager* core = QKAdsManager::GetInstance();
    ASSERT_TRUE(core);
    EXPECT_EQ(core->_adRepeatWin, 2);
    EXPECT_EQ(core->_rateSessionFrequency, 9);
    EXPECT_EQ(core->_launchCount, 1);
    EXPECT_EQ(runtime.preferences(Utility::kCacheFileName).getString("country_code"), "de");
    EXPECT_FALSE(CloudServicesManager::Instance()->GetValueBool("open_app_interstitial_enabled"));
    EXPECT_EQ(log.countContaining("Connecting to Ads Server -> Connection succeeded"), 1);
    EXPECT_EQ(log.countContaining("SKVL: GameLauncher - Remote Config initialization complete: True"), 1);
    // The watchdog went on to the consent step and the ad units.
    EXPECT_TRUE(runUntil(runtime, [core] { return core->isFinishLoadAds; }));
    runtime.frame(1.0 / 60);  // the frame's end writes the settings to disk
  }
  {
    // The next start: the cached settings, and the cached country in the request.
    server.setReply("257#");
    engine::Runtime runtime(online(dataDir.path()));
    std::string error;
    auto installed = services::DesktopServices::create({dataDir.path(), server.baseUrl(), "", "", "", {}}, &error);
    ASSERT_TRUE(installed) << error;
    QKAdsManager& core = runtime.world().createObject("QKAdsManager").addComponent<QKAdsManager>();
    QkAds& ads = runtime.world().createObject("QkAds").addComponent<QkAds>();
    runtime.frame(1.0 / 60);
    ads.Initialize();
    ASSERT_TRUE(runUntil(runtime, [&] { return ads.LoadingComplete(); }));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1], request + "&countrycode=de");
    EXPECT_EQ(core._launchCount, 2);
    EXPECT_EQ(core._rateSessionFrequency, 9);  // from the cache
    EXPECT_EQ(core._fullScreenAdsDisplayPriority, "admob#");
  }
  {
    // The server down: the start-up still completes, on the cached settings.
    server.stop();
    engine::Runtime runtime(online(dataDir.path()));
    std::string error;
    auto installed = services::DesktopServices::create({dataDir.path(), server.baseUrl(), "", "", "", {}}, &error);
    ASSERT_TRUE(installed) << error;
    QKAdsManager& core = runtime.world().createObject("QKAdsManager").addComponent<QKAdsManager>();
    QkAds& ads = runtime.world().createObject("QkAds").addComponent<QkAds>();
    runtime.frame(1.0 / 60);
    ads.Initialize();
    ASSERT_TRUE(runUntil(runtime, [&] { return ads.LoadingComplete(); }));
    EXPECT_EQ(core._adRepeatWin, 2);  // the first reply, kept in the cache
    EXPECT_EQ(core._rateSessionFrequency, 9);
    EXPECT_EQ(log.countContaining("Connecting to Ads Server -> Connection failed"), 1);
  }
}

}  // namespace
