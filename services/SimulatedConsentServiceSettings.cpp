/*
 * The settings are built in order, since the zone decides the default for whether the dialog
 * should show. An explicit value in the file then overrides that default.
 */
#include "services/SimulatedConsentServiceSettings.h"

#include "services/JsonSettingsReader.h"

namespace services {

using Zone = IConsentService::Zone;
using ShouldShow = IConsentService::ShouldShow;

// Both regulated zones ask for the dialog, None does not, and other zones leave it Unknown.
ShouldShow SimulatedConsentServiceSettings::defaultShouldShow(Zone zone) {
  switch (zone) {
    case Zone::Gdpr:
    case Zone::Ccpa: return ShouldShow::Yes;
    case Zone::None: return ShouldShow::No;
    default: return ShouldShow::Unknown;
  }
}

std::optional<SimulatedConsentServiceSettings> SimulatedConsentServiceSettings::load(const std::string& path,
                                                                                     Zone defaultZone,
                                                                                     std::string* error) {
  SimulatedConsentServiceSettings settings;
  settings.zone = defaultZone;
  std::optional<JsonSettingsReader> read = JsonSettingsReader::open(path, error);
  if (read) {
    read->choice("zone", settings.zone,
                 {{"none", Zone::None}, {"gdpr", Zone::Gdpr}, {"ccpa", Zone::Ccpa}, {"unknown", Zone::Unknown}});
  }
  // Must come after the zone is read and before "should_show": with a Gdpr default zone, a file
  // holding only "zone": "none" gives No, not Yes.
  settings.shouldShow = defaultShouldShow(settings.zone);
  // Without a reader, the caller's zone and the answer derived from it stand.
  if (!read) return settings;
  read->choice("should_show", settings.shouldShow,
               {{"yes", ShouldShow::Yes}, {"no", ShouldShow::No}, {"unknown", ShouldShow::Unknown}});
  read->flag("fail", settings.fail);
  read->seconds("delay_seconds", settings.delaySeconds);
  if (!read->finish()) return std::nullopt;
  return settings;
}

}  // namespace services
