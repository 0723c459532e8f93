#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace services {

// Remote values with in-game defaults. Every completion reaches the main thread on a
// later frame than the call; look-ups are made on the main thread.
class IRemoteConfigService {
 public:
  using Value = std::variant<std::string, std::int64_t, double, bool>;
  enum class DependencyStatus { Available, UnavailableOther };
  enum class FetchOutcome { Completed, Failed, Cancelled };
  enum class LastFetchStatus { Success, Failure, Pending };
  enum class FailureReason { None, Throttled, Error };
  struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FailureReason reason = FailureReason::None;
    std::int64_t throttledUntilMs = 0;  // Unix time
    std::int64_t fetchTimeMs = 0;       // Unix time of the last successful fetch
  };

  virtual ~IRemoteConfigService() = default;

  virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void setDefaults(const std::map<std::string, Value>& defaults, std::function<void()> done) = 0;
  // Values fetched less than `cacheAgeSeconds` ago are reused.
  virtual void fetch(int cacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
  virtual FetchInfo lastFetchInfo() const = 0;
  virtual void activate(std::function<void()> done) = 0;

  // The active remote value, else the default; conversions as the service defines them.
  virtual std::string getString(const std::string& key) const = 0;
  virtual std::int64_t getLong(const std::string& key) const = 0;
  virtual double getDouble(const std::string& key) const = 0;
  virtual bool getBool(const std::string& key) const = 0;
};

inline const char* dependencyStatusName(IRemoteConfigService::DependencyStatus status) {
  return status == IRemoteConfigService::DependencyStatus::Available ? "Available" : "UnavailableOther";
}

}  // namespace services
