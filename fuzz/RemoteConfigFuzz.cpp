// Feeds arbitrary remote-configuration files to the remote values, as the source the
// game fetches and as the cache it keeps: no crash, every look-up answers, and the
// values kept in the cache read back as they were fetched.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzSupport.h"
#include "game/launch/RemoteConfigManager.h"
#include "services/LocalRemoteConfig.h"
#include "services/interfaces/ServiceLocator.h"
#include "tests/support/TestRuntime.h"

namespace {
testing_support::TempDir* directory = nullptr;
engine::Runtime* runtime = nullptr;

struct Answers {
  std::string text;
  std::int64_t whole;
  double real;
  bool flag;
  bool operator==(const Answers& other) const {
    // NaN cannot come from JSON, so plain comparison holds.
    return text == other.text && whole == other.whole && real == other.real && flag == other.flag;
  }
};

Answers ask(const services::IRemoteConfigService& values, const std::string& key) {
  return {values.getString(key), values.getLong(key), values.getDouble(key), values.getBool(key)};
}

void frames(int count) {
  for (int i = 0; i < count; ++i) runtime->frame(1.0 / 60.0);
}

// The keys the game reads, and a few of the file's own.
std::vector<std::string> keysToAsk(const std::string& text) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : RemoteConfigManager::Instance()->Defaults()) keys.push_back(key);
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_object()) {
    for (const auto& [key, value] : document.items()) {
      if (keys.size() >= 16) break;
      keys.push_back(key);
    }
  }
  return keys;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  directory = new testing_support::TempDir();
  engine::Runtime::Options options;
  options.dataDir = directory->path();
  options.headless = true;
  runtime = new engine::Runtime(options);
  RemoteConfigManager::Instance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using services::LocalRemoteConfig;
  const std::string& dir = directory->path();
  const std::string text = fuzz_support::textOf(data, size);
  const std::vector<std::string> keys = keysToAsk(text);

  // As the cache of an earlier start.
  fuzz_support::empty(dir);
  fuzz_support::writeFile(engine::files::join(dir, LocalRemoteConfig::kCacheFileName), text);
  for (const std::string& key : keys) ask(LocalRemoteConfig(dir, "", nullptr), key);

  // As the source, fetched and activated by the game.
  fuzz_support::empty(dir);
  fuzz_support::writeFile(engine::files::join(dir, LocalRemoteConfig::kSourceFileName), text);
  std::vector<Answers> fetched;
  {
    auto service = std::make_shared<LocalRemoteConfig>(dir, "", nullptr);
    services::Services installed;
    installed.remoteConfig = service;
    services::ServiceLocator::Scope scope(installed);
    RemoteConfigManager& manager = *RemoteConfigManager::Instance();
    manager.Initialize(nullptr);
    frames(3);
    manager.UpdateRemoteConfigStatusInfo();
    frames(3);
    for (const std::string& key : keys) {
      (void)manager.GetValueString(key), (void)manager.GetValueLong(key), (void)manager.GetValueDouble(key),
          (void)manager.GetValueBool(key);
      fetched.push_back(ask(*service, key));
    }
  }
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return 0;
  // The next start reads the kept values. Its defaults are not set yet then, and a value
  // of the wrong type for a default answers as the default, so only the file's keys that
  // have no default are compared.
  const LocalRemoteConfig next(dir, "", nullptr);
  const auto& defaults = RemoteConfigManager::Instance()->Defaults();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!document.contains(keys[i]) || defaults.count(keys[i]) != 0) continue;
    if (!(ask(next, keys[i]) == fetched[i])) __builtin_trap();
  }
  return 0;
}
