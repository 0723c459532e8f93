#pragma once

#include <memory>
#include <string>
#include <utility>

#include "services/interfaces/IAdNetwork.h"
#include "services/interfaces/IConsentModule.h"
#include "services/interfaces/IConsentService.h"
#include "services/interfaces/IHttpClient.h"
#include "services/interfaces/ILeaderboardService.h"
#include "services/interfaces/IRemoteConfigService.h"
#include "services/interfaces/IShareSheet.h"

namespace services {

// The platform services the game reaches, installed by the program (or a test) for
// the life of one runtime. Any of them may be missing; callers log and go on.
struct Services {
  std::shared_ptr<IHttpClient> http;
  std::shared_ptr<IAdNetwork> adNetwork;
  std::shared_ptr<IConsentModule> consent;
  std::shared_ptr<IRemoteConfigService> remoteConfig;
  std::shared_ptr<IShareSheet> shareSheet;
  std::shared_ptr<IConsentService> consentService;
  std::shared_ptr<ILeaderboardService> leaderboards;
  // Base address (scheme and host) of the ads configuration server given on the
  // command line; empty: the stored preference, else the built-in default.
  std::string adsServerUrl;
};

class ServiceLocator {
 public:
  static Services& current() { return services_; }

  // Installs `services` while it lives and removes them when it goes, so that no
  // service outlives the runtime whose main-thread queue it posts to.
  class Scope {
   public:
    explicit Scope(Services services) { services_ = std::move(services); }
    ~Scope() { services_ = Services{}; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 private:
  static inline Services services_;
};

}  // namespace services
