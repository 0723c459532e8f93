#pragma once

#include <optional>
#include <string>

#include "services/interfaces/IConsentService.h"

namespace services {

// How the simulated consent-management service answers: the player's zone, whether
// a dialog is due, a failing update and the time an answer takes. Read from a JSON
// file of the data directory, every member optional.
struct SimulatedConsentServiceSettings {
  static constexpr const char* kFileName = "consent_service.json";

  // "zone": "none", "gdpr", "ccpa" or "unknown"; by default the ad network's zone.
  IConsentService::Zone zone = IConsentService::Zone::Gdpr;
  // "should_show": "yes", "no" or "unknown"; by default yes in the GDPR and CCPA
  // zones, no outside them and unknown when the zone is.
  IConsentService::ShouldShow shouldShow = IConsentService::ShouldShow::Yes;
  bool fail = false;          // "fail": the update fails
  double delaySeconds = 0.5;  // "delay_seconds": until the service answers

  static IConsentService::ShouldShow defaultShouldShow(IConsentService::Zone zone);

  // A missing file gives the defaults for `defaultZone`; a file that cannot be used
  // gives none and a message naming the file and the member.
  static std::optional<SimulatedConsentServiceSettings> load(const std::string& path, IConsentService::Zone defaultZone,
                                                             std::string* error);
};

}  // namespace services
