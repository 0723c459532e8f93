#include "engine/platform/Preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

Preferences::Preferences(std::string directory) : directory_(std::move(directory)) {
  if (!directory_.empty()) {
    path_ = files::join(directory_, kFileName);
    load();
  }
}

void Preferences::load() {
  files::removeStaleTemporaries(path_);
  if (!files::exists(path_)) return;
  const auto text = files::readWhole(path_, 4u << 20);
  std::map<std::string, Value> loaded;
  bool ok = text.has_value();
  if (ok) {
    const json document = json::parse(*text, nullptr, false);
    ok = document.is_object() && document.contains("values") && document["values"].is_object();
    if (ok) {
      for (const auto& [key, entry] : document["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) {
          ok = false;
          break;
        }
        if (entry.contains("int") && entry["int"].is_number_integer()) {
          const auto value = entry["int"].get<std::int64_t>();
          if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            ok = false;
            break;
          }
          loaded[key] = static_cast<int>(value);
        } else if (entry.contains("float") && entry["float"].is_number()) {
          const double value = entry["float"].get<double>();
          if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            ok = false;
            break;
          }
          loaded[key] = static_cast<float>(value);
        } else if (entry.contains("string") && entry["string"].is_string()) {
          loaded[key] = entry["string"].get<std::string>();
        } else {
          ok = false;
          break;
        }
      }
    }
  }
  if (ok) {
    values_ = std::move(loaded);
    return;
  }
  const std::string aside = files::setAside(path_);
  keepDamagedFile_ = aside.empty();
  log::warning("Preferences file " + path_ + " is damaged; " +
               (keepDamagedFile_ ? std::string("it could not be kept aside, so settings are not saved over it")
                                 : "kept as " + aside) +
               "; starting with default settings");
}

int Preferences::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  return fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const float* value = std::get_if<float>(&it->second)) return *value;
  return fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return fallback;
}

void Preferences::set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  dirty_ = true;
}

void Preferences::setInt(const std::string& key, int value) { set(key, value); }
void Preferences::setFloat(const std::string& key, float value) {
  set(key, std::isfinite(value) ? value : 0.0f);
}
void Preferences::setString(const std::string& key, const std::string& value) { set(key, value); }

bool Preferences::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::deleteKey(const std::string& key) {
  if (values_.erase(key) != 0) dirty_ = true;
}

void Preferences::deleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool Preferences::flush() {
  if (!dirty_ || path_.empty()) {
    dirty_ = false;
    return true;
  }
  if (keepDamagedFile_) {
    // The player's settings may still be in there; losing them silently is worse than
    // not saving this run's.
    if (!saveFailed_) log::error("Preferences are not saved: " + path_ + " is damaged and could not be kept aside");
    saveFailed_ = true;
    return false;
  }
  json values = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) values[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&value)) values[key] = {{"float", *f}};
    else values[key] = {{"string", std::get<std::string>(value)}};
  }
  const json document = {{"values", values}};
  std::string error;
  const bool ok = files::makeDirectories(directory_) &&
                  files::writeAtomically(path_, document.dump(1, ' ', false, json::error_handler_t::replace) + "\n", &error);
  if (!ok) {
    if (!saveFailed_) log::error("Preferences could not be saved to " + path_ + ": " + (error.empty() ? "no directory" : error));
    saveFailed_ = true;
    return false;
  }
  saveFailed_ = false;
  dirty_ = false;
  return true;
}

}  // namespace engine
