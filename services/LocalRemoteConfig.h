#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "services/WorkerThread.h"
#include "services/interfaces/IHttpClient.h"
#include "services/interfaces/IRemoteConfigService.h"

namespace services {

// Remote values from a JSON object: the file "remote_config.json" in the data
// directory, or the address given (http(s) through the HTTP client, or a file path).
// Fetched values are kept with their fetch time in "remote_config_cache.json" and
// become visible only once activated; activated values stay for later starts.
// Without that file nothing is configured remotely (the defaults answer); a source
// that was given must be readable. While the application reads as offline, a fetch
// that needs the source fails. A source that is not a JSON object is reported by
// name; a value whose type differs from its default's is logged and the default used.
class LocalRemoteConfig : public IRemoteConfigService {
 public:
  static constexpr const char* kSourceFileName = "remote_config.json";
  static constexpr const char* kCacheFileName = "remote_config_cache.json";
  static constexpr std::size_t kMaxSourceBytes = 1u << 20;

  // `source`: empty for the file in `dataDir`; `http` is needed for web addresses.
  LocalRemoteConfig(std::string dataDir, std::string source, std::shared_ptr<IHttpClient> http);
  ~LocalRemoteConfig() override { *alive_ = false; }

  void checkDependencies(std::function<void(DependencyStatus)> done) override;
  void setDefaults(const std::map<std::string, Value>& defaults, std::function<void()> done) override;
  void fetch(int cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
  FetchInfo lastFetchInfo() const override { return info_; }
  void activate(std::function<void()> done) override;

  std::string getString(const std::string& key) const override;
  std::int64_t getLong(const std::string& key) const override;
  double getDouble(const std::string& key) const override;
  bool getBool(const std::string& key) const override;

 private:
  // The active value, else the default, else null. An active value of another type
  // than its default gives the default (logged once per key).
  nlohmann::json lookUp(const std::string& key) const;
  // The file or address the values come from, for messages.
  std::string sourceName() const;
  void loadCache();
  void saveCache() const;
  // Takes a source text; false (logged, naming the source) when it is not a JSON object.
  bool accept(const std::string& text);
  // Runs on the worker, then hands `done` to the main thread for the next frame.
  void complete(std::function<void()> done);
  static std::int64_t nowMs();

  std::string dataDir_;
  std::string source_;
  std::shared_ptr<IHttpClient> http_;
  nlohmann::json defaults_ = nlohmann::json::object();
  nlohmann::json fetched_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  bool haveFetched_ = false;
  mutable std::set<std::string> wrongTypeLogged_;
  FetchInfo info_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  WorkerThread worker_;
};

}  // namespace services
