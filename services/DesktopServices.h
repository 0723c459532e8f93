#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/interfaces/ServiceLocator.h"

namespace services {

class IOnlineBoards;
class LocalLeaderboardService;
class OnlineLeaderboardService;
class SimulatedAdNetwork;
class SimulatedConsentModule;
class SimulatedConsentService;

// What the command line says about the platform services.
struct ServiceSettings {
  std::string dataDir;          // the runtime's data directory
  std::string adsServerUrl;     // --ads-server: base address of the ads configuration server
  std::string remoteConfigUrl;  // --remote-config: where the remote values are (empty: the data directory's file)
  // The online boards' server ("" for the local boards only), the player's name to make
  // without asking, and the program's in-memory recording that a finished run is sent with.
  std::string leaderboardServer;
  std::string playerName;
  std::function<std::optional<std::string>()> recording;
  // Given the platform's HTTP client, the one the game uses (a recording's or a replay's).
  std::function<std::shared_ptr<IHttpClient>(std::shared_ptr<IHttpClient>)> http = nullptr;
};

// The platform services of the desktop and headless game: the libcurl HTTP client,
// the simulated ad network with its consent module (set up by "ad_network.json" in
// the data directory), the local remote configuration, the mail share sheet, the
// simulated consent-management service ("consent_service.json") and the local
// leaderboards ("leaderboards.sqlite", answering as "leaderboard_service.json" says),
// with the online boards over them when a server is known.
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
  // The online boards' screens read them; null without a server.
  IOnlineBoards* onlineBoards() const;
  OnlineLeaderboardService* online() const { return online_.get(); }
  // Whether an HTTP answer can come while the main thread waits for it: not in a
  // browser, whose answers come between frames, so a page that ends does not wait.
  static bool answersWhileWaiting();

 private:
  DesktopServices(Services services, std::shared_ptr<SimulatedAdNetwork> adNetwork,
                  std::shared_ptr<SimulatedConsentModule> consent,
                  std::shared_ptr<LocalLeaderboardService> leaderboards,
                  std::shared_ptr<OnlineLeaderboardService> online);

  std::shared_ptr<SimulatedAdNetwork> adNetwork_;
  std::shared_ptr<SimulatedConsentModule> consent_;
  std::shared_ptr<LocalLeaderboardService> leaderboards_;
  std::shared_ptr<OnlineLeaderboardService> online_;
  ServiceLocator::Scope scope_;
};

}  // namespace services
