#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/ads/QKAdsManager.h"
#include "game/ads/QkAds.h"
#include "game/common/IQKListener.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedConsentModule.h"
#include "services/interfaces/ServiceLocator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace ads_test {

// Answers every request with the reply it holds, on the next frame, and keeps the
// addresses asked for.
class FakeHttpClient : public services::IHttpClient {
 public:
  Response reply{true, 200, "257#", ""};
  std::vector<std::string> urls;
  void get(const std::string& url, Completion done) override;
  void send(const Request& request, Completion done) override { get(request.url, std::move(done)); }
};

struct ListenerLog : IQKListener {
  std::vector<std::pair<Placements, bool>> heard;
  void OnAdClose(Placements placement, bool result) override { heard.emplace_back(placement, result); }
};

// Ad network settings that answer at the next frame and show 1-second ads.
services::SimulatedAdNetworkSettings quickNetwork();

// A headless runtime with the logger, the core and the facade in its scene, over a
// fake HTTP client and the simulated ad network; online unless told otherwise. The
// facade is initialised (settings loaded, server reply applied) unless told not to.
class AdsTestScene {
 public:
  explicit AdsTestScene(services::SimulatedAdNetworkSettings settings = quickNetwork(), bool online = true,
                        bool initialize = true);
  ~AdsTestScene();

  void frames(int count) { runtime.frames(count); }
  void seconds(double s) { runtime.frames(static_cast<int>(s * 60 + 0.5)); }
  // Runs frames until `done` holds; false when it did not within `maxSeconds`.
  bool runUntil(const std::function<bool()>& done, double maxSeconds = 10);
  // Consent, SDK start and the four units, as after the launch's consent step.
  void setUpAdUnits();
  // Runs the moment and waits for its report; the flag heard, or none.
  std::optional<bool> moment(const std::function<void()>& call, Placements placement, double maxSeconds = 10);
  void setOnline(bool online) { runtime.runtime().application().setOffline(!online); }
  // The ads framework's settings cache, a store apart from the game's settings.
  engine::Preferences& cache() { return runtime.runtime().preferences(Utility::kCacheFileName); }
  engine::Preferences& gameSettings() { return runtime.runtime().preferences(); }

  testing_support::TestRuntime runtime;
  testing_support::LogCapture log;
  std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
  std::shared_ptr<services::SimulatedAdNetwork> network;
  std::shared_ptr<services::SimulatedConsentModule> consent;
  std::optional<services::ServiceLocator::Scope> scope;
  QKAdsManager* core = nullptr;
  QkAds* ads = nullptr;
  ListenerLog listener;
};

}  // namespace ads_test
