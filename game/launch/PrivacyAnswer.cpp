/*
 * Converts privacy answers and zones to text and back through one table per enum, so both
 * directions share the same spelling. The two templates search the tables in order, and the public
 * functions just pick the table.
 */
#include "game/launch/PrivacyAnswer.h"

#include <utility>

namespace {
using Zone = services::IConsentService::Zone;

// PrivacyManager stores these texts in the preferences, so changing one makes values saved earlier
// unreadable.
constexpr std::pair<PrivacyAnswer, const char*> kAnswers[] = {{PrivacyAnswer::Accepted, "accepted"},
                                                              {PrivacyAnswer::Declined, "declined"},
                                                              {PrivacyAnswer::NotAsked, "not asked"},
                                                              {PrivacyAnswer::Unknown, "unknown"}};
constexpr std::pair<Zone, const char*> kZones[] = {
    {Zone::None, "none"}, {Zone::Gdpr, "gdpr"}, {Zone::Ccpa, "ccpa"}, {Zone::Unknown, "unknown"}};

template <class Value, std::size_t N>
const char* nameOf(const std::pair<Value, const char*> (&names)[N], Value value) {
  for (const auto& [option, name] : names) {
    if (option == value) return name;
  }
  return "unknown";
}

// The match is exact, case included. The text "unknown" gives a real Unknown value, while an
// unlisted text such as "Accepted" gives nullopt, so callers can tell the two apart and choose
// their own fallback.
template <class Value, std::size_t N>
std::optional<Value> valueOf(const std::pair<Value, const char*> (&names)[N], const std::string& name) {
  for (const auto& [option, text] : names) {
    if (name == text) return option;
  }
  return std::nullopt;
}
}  // namespace

const char* privacyAnswerName(PrivacyAnswer answer) { return nameOf(kAnswers, answer); }
std::optional<PrivacyAnswer> privacyAnswerFromName(const std::string& name) { return valueOf(kAnswers, name); }
const char* privacyZoneName(Zone zone) { return nameOf(kZones, zone); }
std::optional<Zone> privacyZoneFromName(const std::string& name) { return valueOf(kZones, name); }
