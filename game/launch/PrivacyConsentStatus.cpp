/*
 * Gives the consent statuses their names for log lines and turns a stored integer back into a
 * status.
 */
#include "game/launch/PrivacyConsentStatus.h"

const char* privacyConsentStatusName(PrivacyConsentStatus status) {
  switch (status) {
    case PrivacyConsentStatus::GDPR_accepted: return "GDPR_accepted";
    case PrivacyConsentStatus::CCPA_accepted: return "CCPA_accepted";
    case PrivacyConsentStatus::CCPA_not_accepted: return "CCPA_not_accepted";
    case PrivacyConsentStatus::Unnecessary: return "Unnecessary";
    default: return "Unknown";
  }
}

// The range test relies on the enumerators running without a gap from 0 to 4: 3 gives
// CCPA_not_accepted, while 5 and -1 give Unknown.
PrivacyConsentStatus privacyConsentStatusFromStored(int stored) {
  const bool known = stored >= static_cast<int>(PrivacyConsentStatus::Unknown) &&
                     stored <= static_cast<int>(PrivacyConsentStatus::Unnecessary);
  return known ? static_cast<PrivacyConsentStatus>(stored) : PrivacyConsentStatus::Unknown;
}
