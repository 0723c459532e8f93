/*
 * Stores a platform's callback and passes named operations to it; an empty callback is logged when
 * set, and later calls then do nothing.
 */
#include "game/ads/BasePlatforms.h"

#include "game/common/Logger.h"

void BasePlatforms::Initialize(PlatformCallback platformCallback) {
  Logger::Log("BasePlatform", "Initialize");
  callback = std::move(platformCallback);
  if (!callback) Logger::Log("BasePlatform", "Callback not assigned");
}

void BasePlatforms::Callback(const std::string& method, const std::optional<std::string>& value) const {
  if (callback) callback(method, value);
}
