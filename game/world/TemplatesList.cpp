/*
 * Hands out templates by type. Random picks and the scene's filling of the lists both go through
 * `roadsOf`, so they agree on which list belongs to a road type. The owning object is marked at
 * start to outlive scene loads.
 */
#include "game/world/TemplatesList.h"

#include "engine/core/Runtime.h"

void TemplatesList::start() { engine::world().markSurvivesSceneLoad(gameObject()); }

engine::TemplatePtr TemplatesList::getRandomRoad(eRoadType type) const {
  const std::vector<engine::TemplatePtr>* roads = roadsOf(type);
  if (!roads || roads->empty()) return nullptr;
  // The index must stay below the size, so this relies on `range` excluding its upper bound: three
  // pieces give 0 to 2.
  return (*roads)[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(roads->size())))];
}

engine::TemplatePtr TemplatesList::getPlayerCar(ePlayerCarType type) const {
  engine::TemplatePtr found;
  for (const PlayerCarTemplate& entry : PlayerCars) {
    // No break here: a later entry of the same type replaces an earlier one.
    if (entry._carType == type) found = entry.car;
  }
  return found;
}

const std::vector<engine::TemplatePtr>* TemplatesList::roadsOf(eRoadType type) const {
  // A new road type needs its own list and a case here; without the case it ends at the nullptr
  // below and yields no pieces.
  switch (type) {
    case eRoadType::RoadField: return &RoadsField;
    case eRoadType::RoadFieldEnd: return &RoadsFieldEnd;
    case eRoadType::RoadConstruction: return &RoadsConstruction;
    case eRoadType::RoadBridge: return &RoadsBridge;
    case eRoadType::RoadBridgeEnd: return &RoadsBridgeEnd;
    case eRoadType::RoadBridgeDesert: return &RoadsBridgeDesert;
    case eRoadType::RoadBridgeDesertEnd: return &RoadsBridgeDesertEnd;
    case eRoadType::RoadCity: return &RoadsCity;
    case eRoadType::RoadPort: return &RoadsPort;
    case eRoadType::RoadFieldSem: return &RoadsFieldSem;
    case eRoadType::RoadFieldSem2: return &RoadsFieldSem2;
    case eRoadType::RoadFieldSem3: return &RoadsFieldSem3;
    case eRoadType::RoadFieldSem4: return &RoadsFieldSem4;
    case eRoadType::RoadDesert: return &RoadsDesert;
    case eRoadType::RoadDesert2: return &RoadsDesert2;
    case eRoadType::RoadDesert3: return &RoadsDesert3;
    case eRoadType::RoadForest: return &RoadsForest;
  }
  return nullptr;
}
