#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "game/common/Singleton.h"
#include "services/interfaces/IRemoteConfigService.h"

// Holds the in-game defaults of the remote values, fetches the values and activates
// them. Until activation, look-ups answer with the defaults.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
 public:
  static constexpr int kFetchCacheAgeSeconds = 30 * 60;
  // The game's privacy-policy page (a setting of the maker's).
  static constexpr const char* kPrivacyPolicyUrl = "https://www.dunmoreworks.com/privacy";
  static constexpr const char* kAdProvidersSettings =
      R"({"providers":[{"name":"admob","placements":["banner","interstitial","rewarded"]}],"order":["admob"]})";

  void awake() override;

  void Initialize(std::function<void(bool)> callback);
  void UpdateRemoteConfigStatusInfo();

  std::string GetValueString(const std::string& key) const;
  std::int64_t GetValueLong(const std::string& key) const;
  double GetValueDouble(const std::string& key) const;
  bool GetValueBool(const std::string& key) const;

  bool Fetched() const { return fetched; }
  // Settable; nothing in the game runs it yet.
  std::function<void()> OnFetchCompleted;

  const std::map<std::string, services::IRemoteConfigService::Value>& Defaults() const { return defaults; }

 private:
  static void Log(const std::string& message);
  std::map<std::string, services::IRemoteConfigService::Value> defaults;
  bool fetched = false;
};
