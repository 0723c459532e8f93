/*
 * Keeps settings in a map in memory and mirrors them in one JSON file shaped like {"values":
 * {"volume": {"float": 0.5}}}. The constructor loads the file; the typed getters go through
 * stored, which checks the type, and the setters through set, which checks the size and marks the
 * store dirty for flush. bytes_ is an upper estimate of the file's size and must follow each
 * change of values_, because set relies on it. When load can neither use the file nor set it
 * aside, keepDamagedFile_ makes flush refuse to write.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// The document's frame, and an entry's braces, indentation, type name and number.
constexpr std::size_t kDocumentBytes = 64;
constexpr std::size_t kEntryBytes = 64;

// The most a text takes in the file: control characters are six-character escapes, quotes
// and backslashes escaped, and each byte of a broken UTF-8 sequence as U+FFFD.
std::size_t quotedBytes(const std::string& text) {
  // Two for the enclosing quotes. The three characters a"b count 2 + 1 + 2 + 1 = 6, the length of
  // "a\"b" in the file.
  std::size_t bytes = 2;
  for (unsigned char c : text) bytes += c < 0x20 ? 6 : (c == '"' || c == '\\') ? 2 : c >= 0x80 ? 3 : 1;
  return bytes;
}

}  // namespace

Preferences::Preferences(std::string directory, const std::string& fileName)
    : directory_(std::move(directory)), bytes_(kDocumentBytes) {
  if (!directory_.empty()) {
    path_ = files::join(directory_, fileName);
    load();
  }
}

std::size_t Preferences::fileBytes(const std::string& key, const Value& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return kEntryBytes + quotedBytes(key) + (text ? quotedBytes(*text) : 0);
}

void Preferences::load() {
  files::removeStaleTemporaries(path_);
  // exists follows links and so reports a dangling one as absent; notPlainFile still sees it. Only
  // a path with nothing there starts an empty store without a warning.
  if (!files::exists(path_) && files::notPlainFile(path_).empty()) return;
  const std::string odd = files::notPlainFile(path_);
  const auto text = odd.empty() ? files::readWhole(path_, kMaxFileBytes) : std::nullopt;
  std::map<std::string, Value> loaded;
  bool ok = text.has_value();
  if (ok) {
    const json document = json::parse(*text, nullptr, false);
    ok = document.is_object() && document.contains("values") && document["values"].is_object();
    if (ok) {
      for (const auto& [key, entry] : document["values"].items()) {
        // An entry holds a single type name, as in {"int": 3}. One bad entry rejects the whole
        // file, so the store never starts half loaded.
        if (!entry.is_object() || entry.size() != 1) {
          ok = false;
          break;
        }
        if (entry.contains("int") && entry["int"].is_number_integer()) {
          const auto value = entry["int"].get<std::int64_t>();
          // Read as 64 bits first, so that 2147483648, one past the largest int, is caught here
          // instead of being narrowed to another number.
          if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            ok = false;
            break;
          }
          loaded[key] = static_cast<int>(value);
        } else if (entry.contains("float") && entry["float"].is_number()) {
          const double value = entry["float"].get<double>();
          // Checked before the cast: 1e39 is a finite double but lies beyond the largest float,
          // about 3.4e38.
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
    for (const auto& [key, value] : values_) bytes_ += fileBytes(key, value);
    return;
  }
  // If setAside could only copy, the original stays at path_ and the next flush with changes
  // replaces it.
  const std::string aside = files::setAside(path_);
  keepDamagedFile_ = aside.empty();
  log::warning("Preferences file " + path_ + (odd.empty() ? " is damaged" : " cannot be used (" + odd + ")") + "; " +
               (keepDamagedFile_ ? std::string("it could not be kept aside, so settings are not saved over it")
                                 : "kept as " + aside) +
               "; starting with default settings");
}

namespace {
const char* kindOf(const std::variant<int, float, std::string>& value) {
  return std::holds_alternative<int>(value) ? "an int" : std::holds_alternative<float>(value) ? "a float" : "a string";
}
}  // namespace

template <class T>
const T* Preferences::stored(const std::string& key, const char* asked) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second)) return value;
  // insert reports true only for a new key, so a getter called every frame warns once.
  if (mismatchWarned_.insert(key).second) {
    log::warning("Preferences: \"" + key + "\" in " + (path_.empty() ? std::string("memory") : path_) + " is " +
                 kindOf(it->second) + ", read as " + asked + "; its default is used");
  }
  return nullptr;
}

int Preferences::getInt(const std::string& key, int fallback) const {
  const int* value = stored<int>(key, "an int");
  return value ? *value : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
  const float* value = stored<float>(key, "a float");
  return value ? *value : fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
  const std::string* value = stored<std::string>(key, "a string");
  return value ? *value : fallback;
}

void Preferences::set(const std::string& key, Value value) {
  auto it = values_.find(key);
  // Variants are equal only when type and value both match: storing the same int again causes no
  // write, while float 1 over int 1 does.
  if (it != values_.end() && it->second == value) return;
  const std::size_t before = it == values_.end() ? 0 : fileBytes(key, it->second);
  const std::size_t after = fileBytes(key, value);
  // Only growth is refused, so a store already over the limit can still shrink. Changing "name"
  // from "abc" to "abcde" gives before = 64 + 6 + 5 = 75 and after = 77, so bytes_ rises by 2.
  if (after > before && bytes_ - before + after > kMaxFileBytes) {
    if (!fullLogged_) {
      log::warning("Preferences file " + path_ + " would grow past " + std::to_string(kMaxFileBytes >> 20) +
                   " MB; a setting was not kept");
    }
    fullLogged_ = true;
    return;
  }
  bytes_ = bytes_ - before + after;
  values_[key] = std::move(value);
  dirty_ = true;
}

void Preferences::setInt(const std::string& key, int value) { set(key, value); }
// JSON has no NaN or infinity; the library would write null, and load would then reject the whole
// file.
void Preferences::setFloat(const std::string& key, float value) { set(key, std::isfinite(value) ? value : 0.0f); }
void Preferences::setString(const std::string& key, const std::string& value) { set(key, value); }

bool Preferences::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::deleteKey(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  bytes_ -= fileBytes(key, it->second);
  values_.erase(it);
  dirty_ = true;
}

void Preferences::deleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
  bytes_ = kDocumentBytes;
}

// Both stores change in memory only. Flushing `other` first means that a crash between the two
// flushes leaves a moved value in both files, not in neither.
void Preferences::moveTo(Preferences& other, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    auto it = values_.find(key);
    if (it == values_.end()) continue;
    other.set(key, it->second);
    // A value the other store could not keep stays here.
    auto moved = other.values_.find(key);
    if (moved != other.values_.end() && moved->second == it->second) deleteKey(key);
  }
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
    if (const int* i = std::get_if<int>(&value))
      values[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&value))
      values[key] = {{"float", *f}};
    else
      values[key] = {{"string", std::get<std::string>(value)}};
  }
  const json document = {{"values", values}};
  std::string error;
  // The directory must exist before a temporary can be made in it. If that step fails, `error`
  // stays empty and the message says "no directory". The replace handler writes broken UTF-8 as
  // U+FFFD where dump would otherwise throw.
  const bool ok =
      files::makeDirectories(directory_) &&
      files::writeAtomically(path_, document.dump(1, ' ', false, json::error_handler_t::replace) + "\n", &error);
  // dirty_ stays set after a failure, so the next flush tries again; saveFailed_ holds the log to
  // one line until a write succeeds.
  if (!ok) {
    if (!saveFailed_)
      log::error("Preferences could not be saved to " + path_ + ": " + (error.empty() ? "no directory" : error));
    saveFailed_ = true;
    return false;
  }
  saveFailed_ = false;
  dirty_ = false;
  return true;
}

}  // namespace engine
