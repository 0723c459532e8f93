/*
 * Settings start from their defaults and are overwritten member by member from a JSON object,
 * through a Reader that checks type and range. The Reader gathers success in one flag and keeps a
 * message for the first problem. Loading goes on through the remaining members after a problem,
 * but then returns no settings at all rather than a partly read set.
 */
#include "services/SimulatedAdNetworkSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"

namespace services {

namespace {
using nlohmann::json;

// Holds references, so the document and path must outlive it. An absent key leaves the caller's
// value alone, which is how defaults survive.
struct Reader {
  const json& document;
  const std::string& path;
  std::string* error;
  bool ok = true;

  void fail(const std::string& key, const std::string& expected) {
    // Only the first failure writes the message; later ones would overwrite it. The flag drops
    // even when the caller passed no error string.
    if (ok && error) *error = path + ": \"" + key + "\" must be " + expected;
    ok = false;
  }
  void flag(const char* key, bool& value) {
    // The key must be known to exist before it is indexed, because operator[] on a const json
    // object does not insert a missing one.
    if (!document.contains(key)) return;
    if (document[key].is_boolean())
      value = document[key].get<bool>();
    else
      fail(key, "true or false");
  }
  void text(const char* key, std::string& value) {
    if (!document.contains(key)) return;
    if (document[key].is_string())
      value = document[key].get<std::string>();
    else
      fail(key, "a string");
  }
  void seconds(const char* key, double& value) {
    if (!document.contains(key)) return;
    // Both ends are allowed and integers count as numbers: 0 and 3600 pass, -1 and 3600.5 fail.
    if (document[key].is_number() && std::isfinite(document[key].get<double>()) && document[key].get<double>() >= 0 &&
        document[key].get<double>() <= 3600) {
      value = document[key].get<double>();
    } else {
      fail(key, "a number of seconds from 0 to 3600");
    }
  }
  // Names match exactly, case included, so "GDPR" does not match "gdpr". A value that is not a
  // string falls through to the same failure as an unknown name.
  template <class E>
  void choice(const char* key, E& value, std::initializer_list<std::pair<const char*, E>> names,
              const std::string& expected) {
    if (!document.contains(key)) return;
    if (document[key].is_string()) {
      for (const auto& [name, option] : names) {
        if (document[key].get<std::string>() == name) {
          value = option;
          return;
        }
      }
    }
    fail(key, expected);
  }
};
}  // namespace

std::optional<SimulatedAdNetworkSettings> SimulatedAdNetworkSettings::load(const std::string& path,
                                                                           std::string* error) {
  SimulatedAdNetworkSettings settings;
  if (!engine::files::exists(path)) return settings;
  const std::optional<std::string> text = engine::files::readWhole(path, 1u << 16);
  if (!text) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is not an object
  // either, so bad syntax and a top-level array get the same message.
  const json document = json::parse(*text, nullptr, false);
  if (!document.is_object()) {
    if (error) *error = path + ": is not a JSON object";
    return std::nullopt;
  }
  using Zone = ConsentZone;
  using Answer = ConsentAnswer;
  Reader read{document, path, error};
  read.flag("fill", settings.fill);
  read.text("failure_message", settings.failureMessage);
  read.seconds("load_seconds", settings.loadSeconds);
  read.choice("consent_zone", settings.consentZone, {{"none", Zone::None}, {"gdpr", Zone::Gdpr}, {"ccpa", Zone::Ccpa}},
              "\"none\", \"gdpr\" or \"ccpa\"");
  read.choice("consent_answer", settings.consentAnswer,
              {{"accept", Answer::Accept},
               {"decline", Answer::Decline},
               {"dismiss", Answer::Dismiss},
               {"error", Answer::Error}},
              "\"accept\", \"decline\", \"dismiss\" or \"error\"");
  read.text("consent_update_error", settings.consentUpdateError);
  read.seconds("ad_seconds", settings.adSeconds);
  read.seconds("close_button_seconds", settings.closeButtonSeconds);
  read.flag("auto_close", settings.autoClose);
  // A misspelled key such as "fil" would otherwise leave its default in force unnoticed. A member
  // added above must also be listed here, or files that use it are refused.
  for (const auto& [key, value] : document.items()) {
    static const char* const kKnown[] = {"fill",         "failure_message",      "load_seconds",
                                         "consent_zone", "consent_answer",       "consent_update_error",
                                         "ad_seconds",   "close_button_seconds", "auto_close"};
    bool known = false;
    for (const char* name : kKnown) known = known || key == name;
    if (!known) read.fail(key, "one of the known settings (it is not one)");
  }
  if (!read.ok) return std::nullopt;
  return settings;
}

}  // namespace services
