#include "content/AdsStartup.h"

#include "content/Scenes.h"
#include "content/launch/ConsentScreens.h"
#include "content/launch/PrivacyData.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/ads/QKAdsManager.h"
#include "game/ads/QkAds.h"
#include "game/ads/QkNativeLanguage.h"
#include "game/launch/AnalyticsManager.h"
#include "game/launch/CloudServicesManager.h"
#include "game/launch/GameServicesManager.h"
#include "game/launch/Logger.h"
#include "game/launch/PrivacyManager.h"
#include "game/launch/RemoteConfigManager.h"

namespace content {

namespace {

// Stands in for the launch sequence until it exists: remote configuration first, then
// the ads facade, whatever the remote configuration answered; online, the leaderboard
// sign-in and, on the first scene, the consent question before the ads connect.
class AdsStartupStandIn : public engine::Component {
 public:
  void start() override {
    CloudServicesManager* cloud = CloudServicesManager::Instance();
    if (!cloud) return;
    // A run opened straight from the command line has left the first scene, and with
    // it the consent popup: it skips the consent question, as it skips the menus.
    const bool launching = engine::world().activeSceneName() == firstSceneName();
    engine::Ref<AdsStartupStandIn> self(this);
    cloud->Initialize([self, launching](bool result) {
      if (!self) return;
      Logger::Log("AdsStartup", std::string("Remote configuration ready: ") + (result ? "True" : "False"));
      QkAds* ads = QkAds::GetInstance();
      if (!ads) return;
      ads->Initialize();
      const bool online = engine::application().internetReachability() != engine::Reachability::NotReachable;
      if (online) {
        if (GameServicesManager* leaderboards = GameServicesManager::GetInstance()) {
          leaderboards->Connect([](bool connected) {
            Logger::Log("AdsStartup", std::string("Leaderboards connected: ") + (connected ? "True" : "False"));
          });
        }
      }
      PrivacyManager* privacy = PrivacyManager::Instance();
      if (!online || !launching || !privacy) {
        ads->InitializeWatchdog(false);
        return;
      }
      privacy->RequestBegin([](bool accepted) {
        Logger::Log("AdsStartup",
                    std::string("Privacy Request completed with result: ") + (accepted ? "True" : "False"));
        if (QkAds* facade = QkAds::GetInstance()) facade->InitializeWatchdog(false);
      });
    });
  }
};

}  // namespace

void addAdsStartup() {
  engine::World& world = engine::world();
  // Long-lived from the start: a scene loaded before their first frame must not take them.
  auto longLived = [&world](const char* name) -> engine::GameObject& {
    engine::GameObject& object = world.createObject(name);
    world.markSurvivesSceneLoad(object);
    return object;
  };
  longLived("QKAdsManager").addComponent<QKAdsManager>();
  longLived("QkAds").addComponent<QkAds>();
  longLived("QkNativeLanguage").addComponent<QkNativeLanguage>();
  longLived("CloudServicesManager").addComponent<CloudServicesManager>();
  longLived("RemoteConfigManager").addComponent<RemoteConfigManager>();
  longLived("AnalyticsManager").addComponent<AnalyticsManager>();
  longLived("LeaderBoard").addComponent<GameServicesManager>();
  const PrivacyData privacy = loadPrivacyData();
  // One manager for the program; a first scene entered again only brings new popups.
  if (!PrivacyManager::Instance()) {
    // Made from a template, so that its creation sees the keys.
    world.instantiate(*engine::makeTemplate("PrivacyManager", [&privacy](engine::GameObject& root) {
      auto& manager = root.addComponent<PrivacyManager>();
      manager.privacyURL = privacy.privacyURL;
      manager.stackConcentKeyForAndroid = privacy.stackConcentKeyForAndroid;
      manager.stackConcentkeyForApple = privacy.stackConcentkeyForApple;
    }));
  }
  addConsentScreens(*PrivacyManager::Instance(), privacy.screensPrivacyURL);
  longLived("AdsStartup").addComponent<AdsStartupStandIn>();
}

}  // namespace content
