/*
 * Brings in remote values in two steps and answers look-ups for them. Initialize hands the in-game
 * defaults to the service and starts a fetch; UpdateRemoteConfigStatusInfo later activates what a
 * successful fetch brought and marks it as fetched. The defaults are filled in awake, so awake has
 * to run before Initialize. Look-ups go to the service when there is one, and otherwise convert
 * the local defaults themselves.
 */
#include "game/launch/RemoteConfigManager.h"

#include <ctime>

#include "engine/core/Runtime.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/common/Logger.h"
#include "services/interfaces/ServiceLocator.h"

namespace {
using Service = services::IRemoteConfigService;

// Asked for afresh on each use instead of being cached, and null when there is no service, so
// callers test it first.
Service* service() { return services::ServiceLocator::current().remoteConfig.get(); }

std::string utcTime(std::int64_t unixMilliseconds) {
  // Drops the milliseconds: 1500 becomes 1 and prints as "1970-01-01 00:00:01 UTC", 23 characters,
  // which fits the buffer with its terminator.
  const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}
}  // namespace

void RemoteConfigManager::Log(const std::string& message) { Logger::Log("RemoteConfigManager", message); }

void RemoteConfigManager::awake() {
  Log("RemoteConfigManager created");
  defaults = {
      {"url_privacy_policy", std::string(kPrivacyPolicyUrl)},
      {"ad_providers_settings", std::string(kAdProvidersSettings)},
      {"open_app_interstitial_enabled", true},
  };
}

void RemoteConfigManager::Initialize(std::function<void(bool)> callback) {
  Log("Initialize");
  Service* remote = service();
  if (!remote) {
    Logger::Log("RemoteConfigManager", "No remote-configuration service: the in-game defaults stay in force",
                logType::warning);
    engine::Ref<RemoteConfigManager> self(this);
    // Queued for the main thread instead of being called from inside Initialize; the Ref is tested
    // when the queue gets to it, as the component may be gone by then.
    engine::mainThread().post([self, callback] {
      if (self && callback) callback(false);
    });
    return;
  }
  engine::Ref<RemoteConfigManager> self(this);
  remote->setDefaults(defaults, [self] {
    if (self) Log("Default values set");
  });
  remote->fetch(kFetchCacheAgeSeconds, [self, callback](Service::FetchOutcome outcome) {
    // When the component is gone the callback is dropped, not called with false.
    if (!self) return;
    switch (outcome) {
      case Service::FetchOutcome::Cancelled: Log("Fetch Cancelled"); break;
      case Service::FetchOutcome::Failed: Log("Fetch Faulted"); break;
      case Service::FetchOutcome::Completed: Log("Fetch Completed"); break;
    }
    // True says only that the fetch completed; the values still wait for the activation in
    // UpdateRemoteConfigStatusInfo.
    if (callback) callback(outcome == Service::FetchOutcome::Completed);
  });
}

void RemoteConfigManager::UpdateRemoteConfigStatusInfo() {
  Service* remote = service();
  if (!remote) return;
  const Service::FetchInfo info = remote->lastFetchInfo();
  switch (info.status) {
    case Service::LastFetchStatus::Success: {
      engine::Ref<RemoteConfigManager> self(this);
      remote->activate([self, fetchTime = info.fetchTimeMs] {
        if (!self) return;
        Log("Remote data loaded and ready (last fetch time " + utcTime(fetchTime) + ")");
        // Set in the completion handler, so Fetched() stays false while the activation is still
        // running.
        self->fetched = true;
      });
      break;
    }
    case Service::LastFetchStatus::Failure:
      if (info.reason == Service::FailureReason::Throttled) {
        Log("Fetch throttled until: " + utcTime(info.throttledUntilMs));
      } else {
        Log("Fetch failed for unknown reason");
      }
      break;
    case Service::LastFetchStatus::Pending: Log("Latest Fetch call still pending."); break;
  }
}

// Without a service the default is turned into text by its type: true gives "true", and a real
// number gets six decimals, so 1.5 gives "1.500000". An unknown key gives empty text.
std::string RemoteConfigManager::GetValueString(const std::string& key) const {
  if (Service* remote = service()) return remote->getString(key);
  auto found = defaults.find(key);
  if (found == defaults.end()) return "";
  if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  if (const auto* flag = std::get_if<bool>(&found->second)) return *flag ? "true" : "false";
  if (const auto* whole = std::get_if<std::int64_t>(&found->second)) return std::to_string(*whole);
  return std::to_string(std::get<double>(found->second));
}

// Without a service a real default is cut towards zero (2.9 gives 2) and a flag gives 1 or 0. Text
// is not parsed: it gives 0, as an unknown key does.
std::int64_t RemoteConfigManager::GetValueLong(const std::string& key) const {
  if (Service* remote = service()) return remote->getLong(key);
  auto found = defaults.find(key);
  if (found == defaults.end()) return 0;
  if (const auto* whole = std::get_if<std::int64_t>(&found->second)) return *whole;
  if (const auto* real = std::get_if<double>(&found->second)) return static_cast<std::int64_t>(*real);
  if (const auto* flag = std::get_if<bool>(&found->second)) return *flag ? 1 : 0;
  return 0;
}

// Converts a local default as GetValueLong does, but keeps the fraction of a real number.
double RemoteConfigManager::GetValueDouble(const std::string& key) const {
  if (Service* remote = service()) return remote->getDouble(key);
  auto found = defaults.find(key);
  if (found == defaults.end()) return 0;
  if (const auto* real = std::get_if<double>(&found->second)) return *real;
  if (const auto* whole = std::get_if<std::int64_t>(&found->second)) return static_cast<double>(*whole);
  if (const auto* flag = std::get_if<bool>(&found->second)) return *flag ? 1 : 0;
  return 0;
}

// Only a default stored as a flag counts here: a number or a text such as "true" gives false, the
// same as an unknown key.
bool RemoteConfigManager::GetValueBool(const std::string& key) const {
  if (Service* remote = service()) return remote->getBool(key);
  auto found = defaults.find(key);
  if (found == defaults.end()) return false;
  if (const auto* flag = std::get_if<bool>(&found->second)) return *flag;
  return false;
}
