#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/interfaces/ServiceLocator.h"

namespace services {

class LocalLeaderboardService;
class SimulatedAdNetwork;
class SimulatedConsentModule;
class SimulatedConsentService;

// What the command line says about the platform services.
struct ServiceSettings {
  std::string dataDir;          // the runtime's data directory
  std::string adsServerUrl;     // --ads-server: base address of the ads configuration server
  std::string remoteConfigUrl;  // --remote-config: where the remote values are (empty: the data directory's file)
  // Given the platform's HTTP client, the one the game uses (a recording's or a replay's).
  std::function<std::shared_ptr<IHttpClient>(std::shared_ptr<IHttpClient>)> http = nullptr;
};

// The platform services of the desktop and headless game: the libcurl HTTP client,
// the simulated ad network with its consent module (set up by "ad_network.json" in
// the data directory), the local remote configuration, the mail share sheet, the
// simulated consent-management service ("consent_service.json") and the local
// leaderboards ("leaderboards.sqlite", answering as "leaderboard_service.json" says).
// Installed in the service locator while this object lives: make it after the
// runtime and let it go before the runtime.
class DesktopServices {
 public:
  // None, with `error` naming the file and the setting, when a settings file cannot
  // be used.
  static std::unique_ptr<DesktopServices> create(const ServiceSettings& settings, std::string* error);
  ~DesktopServices();

  // The overlay and input scripts show and close its full-screen ads.
  SimulatedAdNetwork& adNetwork() const { return *adNetwork_; }
  SimulatedConsentModule& consent() const { return *consent_; }
  // The boards' screen and the run summary read it.
  LocalLeaderboardService& leaderboards() const { return *leaderboards_; }

 private:
  DesktopServices(Services services, std::shared_ptr<SimulatedAdNetwork> adNetwork,
                  std::shared_ptr<SimulatedConsentModule> consent,
                  std::shared_ptr<LocalLeaderboardService> leaderboards);

  std::shared_ptr<SimulatedAdNetwork> adNetwork_;
  std::shared_ptr<SimulatedConsentModule> consent_;
  std::shared_ptr<LocalLeaderboardService> leaderboards_;
  ServiceLocator::Scope scope_;
};

}  // namespace services
