#pragma once

#include <string>

namespace engine {
class Preferences;
}

// The settings cache of the ads framework. On the desktop it is a preferences store of
// its own, "ads_cache.json" in the data directory, so that nothing the configuration
// server sends can touch the game's settings (or the server address kept among them).
// A batch of writes lands at once and reaches the disk at the end of the frame. Either
// handle may be none: reads then give their defaults and writes are dropped.
class Utility {
 public:
  using SharedPreferences = engine::Preferences*;
  using EditObject = engine::Preferences*;

  static constexpr const char* kCacheFileName = "ads_cache.json";

  static SharedPreferences GetSharedPreferences();
  static int GetSharedValue(SharedPreferences sharedPrefs, const std::string& key, int defaultValue);
  static std::string GetSharedValue(SharedPreferences sharedPrefs, const std::string& key,
                                    const std::string& defaultValue);
  static std::string GetSharedValue(SharedPreferences sharedPrefs, const std::string& key, const char* defaultValue) {
    return GetSharedValue(sharedPrefs, key, std::string(defaultValue));
  }
  static EditObject BeginSetValue(SharedPreferences sharedPrefs) { return sharedPrefs; }
  static void SetSharedValue(EditObject editObject, const std::string& key, int value);
  static void SetSharedValue(EditObject editObject, const std::string& key, const std::string& value);
  static void SetSharedValue(EditObject editObject, const std::string& key, const char* value) {
    SetSharedValue(editObject, key, std::string(value));
  }
  static void EndSetValue(EditObject) {}
};
