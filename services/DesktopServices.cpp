/*
 * Builds the set of platform services and keeps it installed for as long as the DesktopServices
 * object lives. create() loads three settings files first and gives up at the first unusable one,
 * before any service is made. It then wires the services together, sharing HTTP clients and the
 * local boards between them, and passes them to the private constructor, which moves the set into
 * the locator scope. The build target decides the HTTP client and the setting defaults.
 */
#include "services/DesktopServices.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "services/DesktopShareSheet.h"
#include "services/LocalLeaderboardService.h"
#include "services/LocalRemoteConfig.h"
#include "services/OnlineLeaderboardService.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedConsentModule.h"
#include "services/SimulatedConsentService.h"
#ifdef __EMSCRIPTEN__
#include "services/web/PageOrigin.h"
#include "services/web/WebHttpClient.h"
#else
#include "services/CurlHttpClient.h"
#endif

namespace services {

namespace {
// Preference read as an integer with default 1: the online boards are on until a 0 is stored.
constexpr const char* kOnlineBoardsKey = "OnlineBoards";

#ifdef __EMSCRIPTEN__
using PlatformHttpClient = WebHttpClient;
ServiceSettings withPlatformDefaults(const ServiceSettings& settings) { return withPageDefaults(settings); }
#else
using PlatformHttpClient = CurlHttpClient;
ServiceSettings withPlatformDefaults(const ServiceSettings& settings) { return settings; }
#endif

// Translates the ad network's zone into the consent service's own enum. Any value other than None
// or Ccpa becomes Gdpr, so a zone added later lands there until it gets a case.
IConsentService::Zone zoneOf(SimulatedAdNetworkSettings::ConsentZone zone) {
  switch (zone) {
    case SimulatedAdNetworkSettings::ConsentZone::None: return IConsentService::Zone::None;
    case SimulatedAdNetworkSettings::ConsentZone::Ccpa: return IConsentService::Zone::Ccpa;
    default: return IConsentService::Zone::Gdpr;
  }
}
}  // namespace

std::unique_ptr<DesktopServices> DesktopServices::create(const ServiceSettings& given, std::string* error) {
  // Everything below must read this adjusted copy; using `given` would bypass the page's defaults
  // in the browser build.
  const ServiceSettings settings = withPlatformDefaults(given);
  const std::string adSettingsPath = engine::files::join(settings.dataDir, SimulatedAdNetworkSettings::kFileName);
  const std::optional<SimulatedAdNetworkSettings> adSettings = SimulatedAdNetworkSettings::load(adSettingsPath, error);
  if (!adSettings) return nullptr;
  // The player's zone is one fact of the platform: both consent services see it alike.
  const std::optional<SimulatedConsentServiceSettings> consentSettings = SimulatedConsentServiceSettings::load(
      engine::files::join(settings.dataDir, SimulatedConsentServiceSettings::kFileName),
      zoneOf(adSettings->consentZone), error);
  if (!consentSettings) return nullptr;
  const std::optional<LeaderboardServiceSettings> leaderboardSettings = LeaderboardServiceSettings::load(
      engine::files::join(settings.dataDir, LeaderboardServiceSettings::kFileName), error);
  if (!leaderboardSettings) return nullptr;

  Services services;
  // The online boards talk to their server on the platform's client itself: what they
  // are answered (the player's token among it) stays out of the game's recording.
  const auto platformHttp = std::make_shared<PlatformHttpClient>();
  // The hook may wrap or replace the client. Services built from services.http go through its
  // result, while those given platformHttp bypass it, so the choice between the two decides what a
  // recording contains.
  services.http = settings.http ? settings.http(platformHttp) : platformHttp;
  auto adNetwork = std::make_shared<SimulatedAdNetwork>(*adSettings);
  auto consent = std::make_shared<SimulatedConsentModule>(*adSettings);
  services.adNetwork = adNetwork;
  services.consent = consent;
  // Needs services.http to be set already, so this must stay after the hook.
  services.remoteConfig =
      std::make_shared<LocalRemoteConfig>(settings.dataDir, settings.remoteConfigUrl, services.http);
  services.shareSheet = std::make_shared<DesktopShareSheet>();
  services.consentService = std::make_shared<SimulatedConsentService>(*consentSettings);
  auto leaderboards = std::make_shared<LocalLeaderboardService>(settings.dataDir, *leaderboardSettings);
  // The local boards are the default and stay reachable through leaderboards() even when the
  // online ones take this slot below.
  services.leaderboards = leaderboards;
  std::shared_ptr<OnlineLeaderboardService> online;
  if (!settings.leaderboardServer.empty()) {
    OnlineLeaderboardService::Settings onlineSettings;
    onlineSettings.dataDir = settings.dataDir;
    onlineSettings.server = settings.leaderboardServer;
    onlineSettings.playerName = settings.playerName;
    onlineSettings.recording = settings.recording;
    // The options' switch, read as each run ends and each time the boards open.
    onlineSettings.chosen = [] { return engine::preferences().getInt(kOnlineBoardsKey, 1) != 0; };
    // The online service is given the local one as well, and takes its place in the locator, so
    // game code asking for leaderboards reaches the online service first.
    online = std::make_shared<OnlineLeaderboardService>(std::move(onlineSettings), leaderboards, platformHttp);
    services.leaderboards = online;
  }
  services.adsServerUrl = settings.adsServerUrl;
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<DesktopServices>(
      new DesktopServices(std::move(services), adNetwork, consent, leaderboards, online));
}

// scope_ is the last member: it is built after the pointers above it and destroyed before them, so
// the scope ends while this object still holds its services.
DesktopServices::DesktopServices(Services services, std::shared_ptr<SimulatedAdNetwork> adNetwork,
                                 std::shared_ptr<SimulatedConsentModule> consent,
                                 std::shared_ptr<LocalLeaderboardService> leaderboards,
                                 std::shared_ptr<OnlineLeaderboardService> online)
    : adNetwork_(std::move(adNetwork)),
      consent_(std::move(consent)),
      leaderboards_(std::move(leaderboards)),
      online_(std::move(online)),
      scope_(std::move(services)) {}

DesktopServices::~DesktopServices() = default;

// Defined here, not in the header, because converting to the IOnlineBoards base needs the complete
// OnlineLeaderboardService type.
IOnlineBoards* DesktopServices::onlineBoards() const { return online_.get(); }

// Turns on the same macro as PlatformHttpClient; keep the two in step.
bool DesktopServices::answersWhileWaiting() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}

}  // namespace services
