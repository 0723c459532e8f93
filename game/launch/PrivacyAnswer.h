#pragma once

#include <optional>
#include <string>

#include "services/interfaces/IConsentService.h"

// What the player actually answered about their data, which decides whether ads may
// be chosen from it. Unlike "Consent_value" (which says only whether to ask again) it
// is never recorded as an acceptance the player did not give.
enum class PrivacyAnswer { Accepted, Declined, NotAsked, Unknown };

// "accepted", "declined", "not asked", "unknown": as stored and as the summary says it.
const char* privacyAnswerName(PrivacyAnswer answer);
std::optional<PrivacyAnswer> privacyAnswerFromName(const std::string& name);

// "none", "gdpr", "ccpa", "unknown".
const char* privacyZoneName(services::IConsentService::Zone zone);
std::optional<services::IConsentService::Zone> privacyZoneFromName(const std::string& name);
