#include "game/ads/Utility.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

Utility::SharedPreferences Utility::GetSharedPreferences() {
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  if (!runtime) {
    engine::log::error("Error reading preference: no preferences store is open");
    return nullptr;
  }
  return &runtime->preferences();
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
