/*
 * Wires traffic into a run by wrapping templates that already exist. Each wrapper keeps the
 * template it replaces, builds that first and then adds cars or a volume to the result. The
 * registry is changed only while it holds no traffic cars, whereas addTraffic sets up the spawner
 * and remover on each call that finds their objects.
 */
#include "content/traffic/RunTraffic.h"

#include "content/traffic/CrossTraffic.h"
#include "content/traffic/TrafficCarTemplates.h"
#include "content/traffic/TrafficVolumes.h"
#include "game/common/ObjectNames.h"
#include "game/run/ITrafficPool.h"
#include "game/traffic/IACarsPool.h"
#include "game/world/TemplatesList.h"

namespace content {

namespace {
constexpr eRoadType kCrossingTypes[] = {eRoadType::RoadFieldSem, eRoadType::RoadFieldSem2, eRoadType::RoadFieldSem3,
                                        eRoadType::RoadFieldSem4};

// z along the piece of every "CrossRoad" in its tree.
void findCrossings(const engine::Transform& piece, const engine::Transform& node, std::vector<float>& crossings) {
  // Searches at any depth; going through the world position gives z along the piece however deeply
  // a crossing is nested.
  for (engine::Transform* child : node.children()) {
    if (child->gameObject().name() == ObjectNames::CrossRoad)
      crossings.push_back(piece.inverseTransformPoint(child->position()).z);
    findCrossings(piece, *child, crossings);
  }
}

engine::TemplatePtr withCrossTraffic(const engine::TemplatePtr& piece, const TrafficData& data,
                                     const std::vector<TrafficCarLooks>& looks) {
  // Captured by copy, since the template can be built after the caller's data is gone. Copied
  // looks still share one turn counter, so the paints keep rotating from piece to piece.
  return engine::makeTemplate(piece->name, [piece, data, looks](engine::GameObject& root) {
    piece->build(root);
    // Gathered before any car is added, so the tree does not change while it is being walked.
    std::vector<float> crossings;
    findCrossings(root.transform(), root.transform(), crossings);
    for (float z : crossings) addCrossTraffic(root, z, data, looks);
  });
}

engine::TemplatePtr withOvertakeVolume(const engine::TemplatePtr& car, const TrafficData& data) {
  return engine::makeTemplate(car->name, [car, data](engine::GameObject& root) {
    car->build(root);
    addOvertakeVolume(root, data);
  });
}
}  // namespace

void useTrafficPool() {
  ITrafficPool::SetFactory([](int size) { return std::make_unique<IACarsPool>(size); });
}

void addTrafficToRegistry(TemplatesList& registry, const TrafficData& data) {
  // Wrapping twice would put two sets of cars on each crossing, so a filled IACars ends the call
  // here.
  if (!registry.IACars.empty()) return;
  registry.IACars = trafficCarTemplates(data);
  const std::vector<TrafficCarLooks> crossLooks = crossTrafficLooks(data);
  for (eRoadType type : kCrossingTypes) {
    // Taken by reference, so the wrapped template replaces the entry in the registry itself.
    for (engine::TemplatePtr& piece : *registry.roadArray(type)) piece = withCrossTraffic(piece, data, crossLooks);
  }
  for (TemplatesList::PlayerCarTemplate& entry : registry.PlayerCars) entry.car = withOvertakeVolume(entry.car, data);
}

void addTraffic(engine::World& world) {
  const TrafficData data = loadTrafficData();
  useTrafficPool();
  if (engine::GameObject* registryObject = world.findWithTag(ObjectTags::TemplatesList)) {
    if (auto* registry = registryObject->getComponent<TemplatesList>()) addTrafficToRegistry(*registry, data);
  }
  if (engine::GameObject* spawner = world.find(ObjectNames::IACarSpawner)) addTrafficSpawner(*spawner, data);
  if (engine::GameObject* camera = world.find(ObjectNames::MainCamera)) addTrafficRemover(*camera, data);
}

}  // namespace content
