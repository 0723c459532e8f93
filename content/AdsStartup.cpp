#include "content/AdsStartup.h"

#include "engine/core/Runtime.h"
#include "game/ads/QKAdsManager.h"
#include "game/ads/QkAds.h"
#include "game/ads/QkNativeLanguage.h"
#include "game/launch/AnalyticsManager.h"
#include "content/launch/PrivacyData.h"
#include "game/launch/CloudServicesManager.h"
#include "game/launch/GameServicesManager.h"
#include "game/launch/Logger.h"
#include "game/launch/PrivacyManager.h"
#include "game/launch/RemoteConfigManager.h"

namespace content {

namespace {

// Stands in for the launch sequence until it exists: remote configuration first, then
// the ads facade, whatever the remote configuration answered.
class AdsStartupStandIn : public engine::Component {
 public:
  void start() override {
    CloudServicesManager* cloud = CloudServicesManager::Instance();
    if (!cloud) return;
    engine::Ref<AdsStartupStandIn> self(this);
    cloud->Initialize([self](bool result) {
      if (!self) return;
      Logger::Log("AdsStartup", std::string("Remote configuration ready: ") + (result ? "True" : "False"));
      if (QkAds* ads = QkAds::GetInstance()) {
        ads->Initialize();
        ads->InitializeWatchdog(false);
      }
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
  auto& privacyManager = longLived("PrivacyManager").addComponent<PrivacyManager>();
  privacyManager.privacyURL = privacy.privacyURL;
  privacyManager.stackConcentKeyForAndroid = privacy.stackConcentKeyForAndroid;
  privacyManager.stackConcentkeyForApple = privacy.stackConcentkeyForApple;
  longLived("AdsStartup").addComponent<AdsStartupStandIn>();
}

}  // namespace content
