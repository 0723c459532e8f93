#pragma once

#include <cstdint>

// What the player answered about privacy consent, as kept under "Consent_value".
enum class PrivacyConsentStatus : std::int32_t {
  Unknown = 0,
  GDPR_accepted = 1,
  CCPA_accepted = 2,
  CCPA_not_accepted = 3,
  Unnecessary = 4,
};

const char* privacyConsentStatusName(PrivacyConsentStatus status);
// The preferences file is plain JSON a player can edit: anything outside the known
// values reads as Unknown.
PrivacyConsentStatus privacyConsentStatusFromStored(int stored);
