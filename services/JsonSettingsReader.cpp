/*
 * Reads settings from a JSON object into variables that already hold their defaults. A caller
 * opens the file, calls one reader method per setting and ends with finish(), which rejects
 * leftover keys. A failure clears ok_, and only the first one writes the message; a setting that
 * fails keeps its old value.
 */
#include "services/JsonSettingsReader.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Files.h"
#include "engine/platform/PrintableText.h"

namespace services {

namespace {
// 65536 bytes, the limit given to readWhole.
constexpr std::size_t kLargestSettingsFile = 1u << 16;
}

std::optional<JsonSettingsReader> JsonSettingsReader::open(const std::string& path, std::string* error) {
  if (!engine::files::exists(path)) return std::nullopt;
  const std::optional<std::string> text = engine::files::readWhole(path, kLargestSettingsFile);
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the test below.
  nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  const bool usable = document.is_object();
  // An unusable file is replaced by an empty object, so the member readers find nothing and
  // finish() returns false without changing the message.
  JsonSettingsReader reader(usable ? std::move(document) : nlohmann::json::object(), path, error);
  if (!usable) {
    reader.ok_ = false;
    if (error) *error = path + (text ? ": is not a JSON object" : ": cannot be read");
  }
  return reader;
}

JsonSettingsReader::JsonSettingsReader(nlohmann::json document, std::string path, std::string* error)
    : document_(std::move(document)), path_(std::move(path)), error_(error) {}

void JsonSettingsReader::fail(const std::string& key, const std::string& expected) {
  // The key may be the file's own, unknown one: quoted with its control bytes escaped.
  if (ok_ && error_) *error_ = path_ + ": \"" + engine::printableText(key) + "\" must be " + expected;
  ok_ = false;
}

void JsonSettingsReader::flag(const char* key, bool& value) {
  // Noted even when the key is absent: finish() treats any key not listed here as unknown.
  known_.push_back(key);
  if (!document_.contains(key)) return;
  if (document_[key].is_boolean())
    value = document_[key].get<bool>();
  else
    fail(key, "true or false");
}

void JsonSettingsReader::text(const char* key, std::string& value) {
  known_.push_back(key);
  if (!document_.contains(key)) return;
  if (document_[key].is_string())
    value = document_[key].get<std::string>();
  else
    fail(key, "a string");
}

void JsonSettingsReader::seconds(const char* key, double& value) {
  known_.push_back(key);
  if (!document_.contains(key)) return;
  const nlohmann::json& member = document_[key];
  // Both ends count: 0 and 3600 are accepted, 3600.5 is not.
  if (member.is_number() && std::isfinite(member.get<double>()) && member.get<double>() >= 0 &&
      member.get<double>() <= 3600) {
    value = member.get<double>();
  } else {
    fail(key, "a number of seconds from 0 to 3600");
  }
}

bool JsonSettingsReader::finish() {
  for (const auto& [key, value] : document_.items()) {
    if (std::find(known_.begin(), known_.end(), key) == known_.end())
      fail(key, "one of the known settings (it is not one)");
  }
  return ok_;
}

}  // namespace services
