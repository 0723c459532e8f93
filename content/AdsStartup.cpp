#include "content/AdsStartup.h"

#include "content/launch/LaunchScreen.h"
#include "content/launch/PrivacyData.h"
#include "content/screens/ConsentScreens.h"
#include "engine/core/Runtime.h"
#include "game/ads/QKAdsManager.h"
#include "game/ads/QkAds.h"
#include "game/ads/QkNativeLanguage.h"
#include "game/common/ObjectNames.h"
#include "game/launch/AnalyticsManager.h"
#include "game/launch/CloudServicesManager.h"
#include "game/launch/GameLauncher.h"
#include "game/launch/GameServicesManager.h"
#include "game/launch/PrivacyManager.h"
#include "game/launch/RemoteConfigManager.h"

namespace content {

void addAdsStartup() {
  engine::World& world = engine::world();
  // Long-lived from the start: a scene loaded before their first frame must not take them.
  auto longLived = [&world](const char* name) -> engine::GameObject& {
    engine::GameObject& object = world.createObject(name);
    world.markSurvivesSceneLoad(object);
    return object;
  };
  auto& core = longLived("QKAdsManager").addComponent<QKAdsManager>();
  // Every ad request asks the privacy answer in force, so that a withdrawal counts at once.
  core.personalisedAds = [] {
    PrivacyManager* privacy = PrivacyManager::Instance();
    return privacy && privacy->PersonalisedAds();
  };
  longLived("QkAds").addComponent<QkAds>();
  longLived("QkNativeLanguage").addComponent<QkNativeLanguage>();
  longLived("CloudServicesManager").addComponent<CloudServicesManager>();
  longLived("RemoteConfigManager").addComponent<RemoteConfigManager>();
  longLived("AnalyticsManager").addComponent<AnalyticsManager>();
  longLived(ObjectNames::LeaderBoard).addComponent<GameServicesManager>();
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
  addLaunchScreen(longLived("GameLauncher").addComponent<GameLauncher>());
}

}  // namespace content
