/*
 * Sets up a platform that keeps its callback in BasePlatforms and logs under its own tag;
 * InitializeServices() and UpdateConsentInformation() throw std::logic_error whatever their
 * arguments.
 */
#include "game/ads/EditorPlatform.h"

#include <stdexcept>

#include "game/common/Logger.h"

EditorPlatform::EditorPlatform(PlatformCallback callback) { BasePlatforms::Initialize(std::move(callback)); }

void EditorPlatform::Log(const std::string& message) { Logger::Log("EditorPlatform", message); }

void EditorPlatform::InitializeServices(const std::string&, bool, const std::string&) {
  throw std::logic_error("EditorPlatform::InitializeServices is not implemented");
}

void EditorPlatform::UpdateConsentInformation() {
  throw std::logic_error("EditorPlatform::UpdateConsentInformation is not implemented");
}
