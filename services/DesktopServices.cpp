#include "services/DesktopServices.h"

#include "engine/platform/Files.h"
#include "services/CurlHttpClient.h"
#include "services/DesktopShareSheet.h"
#include "services/LocalRemoteConfig.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedConsentModule.h"

namespace services {

std::unique_ptr<DesktopServices> DesktopServices::create(const ServiceSettings& settings, std::string* error) {
  const std::string adSettingsPath = engine::files::join(settings.dataDir, SimulatedAdNetworkSettings::kFileName);
  const std::optional<SimulatedAdNetworkSettings> adSettings = SimulatedAdNetworkSettings::load(adSettingsPath, error);
  if (!adSettings) return nullptr;

  Services services;
  services.http = std::make_shared<CurlHttpClient>();
  auto adNetwork = std::make_shared<SimulatedAdNetwork>(*adSettings);
  auto consent = std::make_shared<SimulatedConsentModule>(*adSettings);
  services.adNetwork = adNetwork;
  services.consent = consent;
  services.remoteConfig =
      std::make_shared<LocalRemoteConfig>(settings.dataDir, settings.remoteConfigUrl, services.http);
  services.shareSheet = std::make_shared<DesktopShareSheet>();
  services.adsServerUrl = settings.adsServerUrl;
  return std::unique_ptr<DesktopServices>(new DesktopServices(std::move(services), adNetwork, consent));
}

DesktopServices::DesktopServices(Services services, std::shared_ptr<SimulatedAdNetwork> adNetwork,
                                 std::shared_ptr<SimulatedConsentModule> consent)
    : adNetwork_(std::move(adNetwork)), consent_(std::move(consent)), scope_(std::move(services)) {}

DesktopServices::~DesktopServices() = default;

}  // namespace services
