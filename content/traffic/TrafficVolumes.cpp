#include "content/traffic/TrafficVolumes.h"

#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "game/traffic/IACarDelete.h"
#include "game/traffic/IACarSpawner.h"
#include "game/traffic/OvertakeCollider.h"

namespace content {

namespace {
engine::GameObject& volumeChild(engine::GameObject& parent, const char* name, const TrafficVolume& volume) {
  engine::GameObject& object = parent.world().createObject(name, &parent.transform());
  object.setLayer(engine::kLayerIgnoreRaycast);
  // The box is offset, not the object: the remover turns itself back to the world's
  // axes every frame, so its offset stays along the road whatever its carrier's pitch.
  addBox(object, volume.center, volume.size, /*trigger=*/true);
  return object;
}
}  // namespace

void addTrafficSpawner(engine::GameObject& spawner, const TrafficData& data) {
  spawner.setLayer(engine::kLayerIgnoreRaycast);
  addBox(spawner, {0, data.spawnerSize.y / 2, 0}, data.spawnerSize, /*trigger=*/true);
  auto& component = spawner.addComponent<IACarSpawner>();
  component.m_mask = engine::kDefaultRaycastLayers;
  component.TimeModeOptions = data.TimeModeOptions;
  component.RaceModeOptions = data.RaceModeOptions;
}

void addOvertakeVolume(engine::GameObject& playerCar, const TrafficData& data) {
  volumeChild(playerCar, "OvertakeCollider", data.overtake).addComponent<OvertakeCollider>();
}

void addTrafficRemover(engine::GameObject& follower, const TrafficData& data) {
  volumeChild(follower, "IACarDelete", data.remover).addComponent<IACarDelete>();
}

}  // namespace content
