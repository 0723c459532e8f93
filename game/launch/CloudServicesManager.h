#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/common/Singleton.h"
#include "services/interfaces/IRemoteConfigService.h"

// Checks that the remote-configuration service can run, starts it and answers value
// look-ups by key.
class CloudServicesManager : public Singleton<CloudServicesManager> {
 public:
  void awake() override;

  // `callback` gets true when remote values were fetched, false when the service is
  // unavailable or the fetch failed; it always comes on a later frame.
  void Initialize(std::function<void(bool)> callback);

  std::string GetValueString(const std::string& key) const;
  std::int64_t GetValueLong(const std::string& key) const;
  double GetValueDouble(const std::string& key) const;
  bool GetValueBool(const std::string& key) const;

  services::IRemoteConfigService::DependencyStatus dependencyStatus =
      services::IRemoteConfigService::DependencyStatus::UnavailableOther;

 private:
  static void Log(const std::string& message);
};
