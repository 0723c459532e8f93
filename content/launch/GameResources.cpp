#include "content/launch/GameResources.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "content/launch/MusicSourceTemplate.h"
#include "content/sounds/SoundClips.h"
#include "content/traffic/TrafficData.h"
#include "content/vehicles/CarData.h"
#include "content/world/CameraData.h"
#include "content/world/RoadData.h"
#include "content/world/WorldTemplates.h"
#include "game/launch/Logger.h"

namespace content {

namespace {

// A group of templates whose data the loader reads ahead; building the group itself
// leaves nothing behind.
engine::TemplatePtr checkedGroup(const std::string& name, void (*readData)()) {
  readData();
  return engine::makeTemplate(name, [](engine::GameObject&) {});
}

struct TuneCache {
  std::once_flag menuOnce;
  engine::AudioClipPtr menu;
  std::array<std::once_flag, 4> ingameOnce;
  std::array<engine::AudioClipPtr, 4> ingame;
};

// Immutable once made, so one per process serves every runtime.
TuneCache& tunes() {
  static TuneCache cache;
  return cache;
}

}  // namespace

engine::AudioClipPtr menuTune() {
  TuneCache& cache = tunes();
  std::call_once(cache.menuOnce, [&cache] { cache.menu = sounds::SoundClips::menuMusic(); });
  return cache.menu;
}

engine::AudioClipPtr ingameTune(int index) {
  TuneCache& cache = tunes();
  const auto slot = static_cast<std::size_t>(std::clamp(index, 0, 3));
  std::call_once(cache.ingameOnce[slot],
                 [&cache, slot] { cache.ingame[slot] = sounds::SoundClips::ingameMusic(static_cast<int>(slot)); });
  return cache.ingame[slot];
}

engine::TemplatePtr gameResourceTemplate(const std::string& name) {
  if (name == "TemplatesObjects") return checkedGroup(name, [] { loadCameraData(); });
  if (name == "TemplatesPlayerCars") return checkedGroup(name, [] { loadCarData(); });
  if (name == "TemplatesIAcars") return checkedGroup(name, [] { loadTrafficData(); });
  if (name == "TemplatesRoads") return checkedGroup(name, [] { loadRoadData(); });
  if (name == "TemplatesList") return templatesListTemplate();
  if (name == "MusicSource") return musicSourceTemplate();
  return nullptr;
}

void preloadGameAsset(const std::string& name) {
  for (int index = 0; index < 4; ++index) {
    if (name == "Music/tr" + std::to_string(index + 1)) {
      ingameTune(index);
      return;
    }
  }
  Logger::Log("GameResources", "No asset named " + name, logType::error);
}

}  // namespace content
