#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// Reads one small JSON settings file of the data directory, every member optional.
// The first member that cannot be used (or is not one of the known ones) becomes one
// message naming the file and the member.
class JsonSettingsReader {
 public:
  // None when the file does not exist; then `ok()` is true and the defaults stand.
  static std::optional<JsonSettingsReader> open(const std::string& path, std::string* error);

  void flag(const char* key, bool& value);
  void text(const char* key, std::string& value);
  void seconds(const char* key, double& value);
  template <class E>
  void choice(const char* key, E& value, std::initializer_list<std::pair<const char*, E>> names) {
    known_.push_back(key);
    if (!document_.contains(key)) return;
    std::string expected;
    for (const auto& [name, option] : names) {
      if (document_[key].is_string() && document_[key].get<std::string>() == name) {
        value = option;
        return;
      }
      expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    fail(key, "one of " + expected);
  }
  // Call after the members: any other member is a mistake worth naming.
  bool finish();

 private:
  JsonSettingsReader(nlohmann::json document, std::string path, std::string* error);
  void fail(const std::string& key, const std::string& expected);

  nlohmann::json document_;
  std::string path_;
  std::string* error_;
  std::vector<std::string> known_;
  bool ok_ = true;
};

}  // namespace services
