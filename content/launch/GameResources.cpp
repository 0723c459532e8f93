#include "content/launch/GameResources.h"

#include "content/launch/MusicSourceTemplate.h"
#include "content/sounds/SoundClips.h"
#include "content/traffic/TrafficData.h"
#include "content/vehicles/CarData.h"
#include "content/world/CameraData.h"
#include "content/world/RoadData.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/Runtime.h"
#include "game/common/Logger.h"
#include "game/common/ObjectNames.h"

namespace content {

namespace {

// A group of templates whose data the loader reads ahead; building the group itself
// leaves nothing behind.
engine::TemplatePtr checkedGroup(const std::string& name, void (*readData)()) {
  readData();
  return engine::makeTemplate(name, [](engine::GameObject&) {});
}

}  // namespace

engine::TemplatePtr gameResourceTemplate(const std::string& name) {
  if (name == ResourceNames::TemplatesObjects) return checkedGroup(name, [] { loadCameraData(); });
  if (name == ResourceNames::TemplatesPlayerCars) return checkedGroup(name, [] { loadCarData(); });
  if (name == ResourceNames::TemplatesIAcars) return checkedGroup(name, [] { loadTrafficData(); });
  if (name == ResourceNames::TemplatesRoads) return checkedGroup(name, [] { loadRoadData(); });
  if (name == ResourceNames::TemplatesList) return templatesListTemplate();
  if (name == ResourceNames::MusicSource) return musicSourceTemplate();
  return nullptr;
}

void preloadGameAsset(const std::string& name) {
  for (int index = 0; index < 4; ++index) {
    if (name == ResourceNames::MusicTrack + std::to_string(index + 1)) {
      // Made behind the progress bar, not when a run starts; a headless program hears nothing.
      const engine::AudioClipPtr tune = sounds::SoundClips::ingameMusic(index);
      if (!engine::Runtime::current().options().headless) tune->samples();
      return;
    }
  }
  Logger::Log("GameResources", "No asset named " + name, logType::error);
}

}  // namespace content
