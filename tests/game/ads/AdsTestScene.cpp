/*
 * Builds the scene the ads tests run in and drives it frame by frame. The constructor installs the
 * fake services first and then creates the logger, the core and the facade, which work against
 * them. Requests are answered through the main-thread queue, so results appear as frames are run.
 * The waiting helpers poll a condition between frames and give up after a time limit.
 */
#include "tests/game/ads/AdsTestScene.h"

#include "engine/core/Runtime.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/common/Logger.h"

namespace ads_test {

void FakeHttpClient::get(const std::string& url, Completion done) {
  urls.push_back(url);
  // The reply is copied when the request is made, so changing it afterwards affects later requests
  // and not one already queued. Posting keeps the completion from running inside the caller's own
  // get().
  engine::mainThread().post([done, response = reply] { done(response); });
}

services::SimulatedAdNetworkSettings quickNetwork() {
  services::SimulatedAdNetworkSettings settings;
  settings.loadSeconds = 0;
  settings.consentZone = services::SimulatedAdNetworkSettings::ConsentZone::None;
  settings.adSeconds = 1;
  settings.closeButtonSeconds = 0.5;
  return settings;
}

AdsTestScene::AdsTestScene(services::SimulatedAdNetworkSettings settings, bool online, bool initialize)
    : network(std::make_shared<services::SimulatedAdNetwork>(settings)),
      consent(std::make_shared<services::SimulatedConsentModule>(settings)) {
  setOnline(online);
  services::Services installed;
  installed.http = http;
  installed.adNetwork = network;
  installed.consent = consent;
  // The services are installed before any component exists, so no component can look for them too
  // early.
  scope.emplace(std::move(installed));
  engine::World& world = runtime.world();
  world.createObject("Logger").addComponent<Logger>();
  core = &world.createObject("QKAdsManager").addComponent<QKAdsManager>();
  core->debugConsentSettings = false;
  ads = &world.createObject("QkAds").addComponent<QkAds>();
  ads->AddListener(&listener);
  frames(1);
  if (initialize) {
    ads->Initialize();
    frames(2);
  }
}

AdsTestScene::~AdsTestScene() {
  // The facade lives in the runtime, which outlives the listener member, so it would be left with
  // a dangling pointer. It is looked up again because a test may have destroyed it, which would
  // leave the ads pointer stale.
  if (QkAds* alive = QkAds::GetInstance()) alive->RemoveListener(&listener);
  scope.reset();
}

bool AdsTestScene::runUntil(const std::function<bool()>& done, double maxSeconds) {
  // Time is counted at 60 frames a second, so 10 seconds allow 600 frames. The condition is tested
  // before a frame is run and once more after the last, so one that already holds costs no frame.
  for (int frame = 0; frame < maxSeconds * 60; ++frame) {
    if (done()) return true;
    frames(1);
  }
  return done();
}

void AdsTestScene::setUpAdUnits() {
  core->updateConsentInformation();
  // The outcome of the wait is not reported: after a timeout the caller simply finds the units not
  // ready.
  runUntil([this] { return core->isFinishLoadAds && core->IsInterstitialAdAvailableToShow(); });
}

std::optional<bool> AdsTestScene::moment(const std::function<void()>& call, Placements placement, double maxSeconds) {
  // Reports heard before the call are skipped, so an earlier one for the same placement is not
  // taken for the answer. One made during the call itself still counts.
  const std::size_t before = listener.heard.size();
  call();
  auto heardIt = [&] {
    for (std::size_t i = before; i < listener.heard.size(); ++i) {
      if (listener.heard[i].first == placement) return true;
    }
    return false;
  };
  if (!runUntil(heardIt, maxSeconds)) return std::nullopt;
  for (std::size_t i = before; i < listener.heard.size(); ++i) {
    if (listener.heard[i].first == placement) return listener.heard[i].second;
  }
  return std::nullopt;
}

}  // namespace ads_test
