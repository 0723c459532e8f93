#pragma once

#include <optional>
#include <string>

namespace services {

// How the simulated ad network and its consent module behave. Read from a JSON file
// (every member optional), so that trials and tests can make loads fail or consent
// be refused.
struct SimulatedAdNetworkSettings {
  static constexpr const char* kFileName = "ad_network.json";

  enum class ConsentZone { None, Gdpr, Ccpa };
  enum class ConsentAnswer { Accept, Decline, Dismiss, Error };

  bool fill = true;                                     // "fill": loads succeed
  std::string failureMessage = "No fill";               // "failure_message": the load error when not
  double loadSeconds = 0.5;                             // "load_seconds": until a load or start-up completes
  ConsentZone consentZone = ConsentZone::Gdpr;          // "consent_zone": "none", "gdpr", "ccpa"
  ConsentAnswer consentAnswer = ConsentAnswer::Accept;  // "consent_answer": "accept", "decline", "dismiss", "error"
  std::string consentUpdateError;                       // "consent_update_error": when set, the consent update fails so
  double adSeconds = 5;                                 // "ad_seconds": the length of a full-screen ad
  double closeButtonSeconds = 3;  // "close_button_seconds": an interstitial's countdown to its close button
  bool autoClose = true;          // "auto_close": ads close by themselves at their end (headless)

  // The settings in `path`; a missing file gives the defaults. A file that cannot be
  // used gives none and a message naming the file and the member.
  static std::optional<SimulatedAdNetworkSettings> load(const std::string& path, std::string* error);
};

}  // namespace services
