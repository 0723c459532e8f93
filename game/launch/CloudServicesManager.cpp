/*
 * Brings up remote configuration in two steps and passes value look-ups on. Initialize() checks
 * the service's dependencies, then lets RemoteConfigManager initialise itself; the step that ends
 * the chain reports to the caller's callback. The look-ups keep no values here and answer an empty
 * string, zero or false when there is no RemoteConfigManager.
 */
#include "game/launch/CloudServicesManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/common/Logger.h"
#include "game/launch/RemoteConfigManager.h"
#include "services/interfaces/ServiceLocator.h"

namespace {
using Service = services::IRemoteConfigService;
}

void CloudServicesManager::Log(const std::string& message) { Logger::Log("CloudServicesManager", message); }

void CloudServicesManager::awake() { Log("CloudServicesManager created"); }

void CloudServicesManager::Initialize(std::function<void(bool)> callback) {
  Log("Initialize");
  // Held as a Ref so that an answer arriving after this object is gone can be dropped; the
  // callback is then not called.
  engine::Ref<CloudServicesManager> self(this);
  auto checked = [self, callback](Service::DependencyStatus status) {
    if (!self) return;
    // Stored before the test, so the reason for a failure can be read afterwards.
    self->dependencyStatus = status;
    if (status != Service::DependencyStatus::Available) {
      if (callback) callback(false);
      return;
    }
    Log(std::string("Initialize Result: ") + services::dependencyStatusName(status));
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote) {
      if (callback) callback(false);
      return;
    }
    remote->Initialize([callback](bool result) {
      Log(std::string("Remote Config Result: ") + (result ? "True" : "False"));
      // Fetched again, as the manager may have gone by the time the result arrives.
      if (RemoteConfigManager* manager = RemoteConfigManager::Instance()) manager->UpdateRemoteConfigStatusInfo();
      if (callback) callback(result);
    });
  };
  if (Service* service = services::ServiceLocator::current().remoteConfig.get()) {
    service->checkDependencies(checked);
  } else {
    // With no service the failure is queued rather than reported at once, so the callback does not
    // run inside Initialize().
    engine::mainThread().post([checked] { checked(Service::DependencyStatus::UnavailableOther); });
  }
}

std::string CloudServicesManager::GetValueString(const std::string& key) const {
  RemoteConfigManager* remote = RemoteConfigManager::Instance();
  return remote ? remote->GetValueString(key) : "";
}

std::int64_t CloudServicesManager::GetValueLong(const std::string& key) const {
  RemoteConfigManager* remote = RemoteConfigManager::Instance();
  return remote ? remote->GetValueLong(key) : 0;
}

double CloudServicesManager::GetValueDouble(const std::string& key) const {
  RemoteConfigManager* remote = RemoteConfigManager::Instance();
  return remote ? remote->GetValueDouble(key) : 0;
}

bool CloudServicesManager::GetValueBool(const std::string& key) const {
  RemoteConfigManager* remote = RemoteConfigManager::Instance();
  return remote && remote->GetValueBool(key);
}
