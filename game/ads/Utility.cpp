#include "game/ads/Utility.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/ads/QKAdsSettings.h"

namespace {

// The framework's own keys. Earlier builds kept them among the game's settings; they
// move into the cache the first time it is opened, so that a player keeps the test
// buckets, the launch count and the rating state. Nothing else moves.
std::vector<std::string> frameworkKeys() {
  std::vector<std::string> keys = {"use_p1",
                                   "use_p2",
                                   "use_p3",
                                   "country_code",
                                   "game_notifications_lastid",
                                   "NR_repeatHours",
                                   "remote_config_result",
                                   "remote_config_success",
                                   "editor"};
  for (const auto& entry : QKAdsSettings::CachedIntKeys()) keys.emplace_back(entry.key);
  for (const auto& entry : QKAdsSettings::CachedStringKeys()) keys.emplace_back(entry.key);
  return keys;
}

}  // namespace

Utility::SharedPreferences Utility::GetSharedPreferences() {
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  if (!runtime) {
    engine::log::error("Error reading preference: no preferences store is open");
    return nullptr;
  }
  engine::Preferences& cache = runtime->preferences(kCacheFileName);
  // Every start of the framework counts the launch, so a cache without the count has
  // never been used.
  if (!cache.hasKey("launch_count")) runtime->preferences().moveTo(cache, frameworkKeys());
  return &cache;
}

int Utility::GetSharedValue(SharedPreferences sharedPrefs, const std::string& key, int defaultValue) {
  return sharedPrefs ? sharedPrefs->getInt(key, defaultValue) : defaultValue;
}

std::string Utility::GetSharedValue(SharedPreferences sharedPrefs, const std::string& key,
                                    const std::string& defaultValue) {
  return sharedPrefs ? sharedPrefs->getString(key, defaultValue) : defaultValue;
}

void Utility::SetSharedValue(EditObject editObject, const std::string& key, int value) {
  if (editObject) editObject->setInt(key, value);
}

void Utility::SetSharedValue(EditObject editObject, const std::string& key, const std::string& value) {
  if (editObject) editObject->setString(key, value);
}
