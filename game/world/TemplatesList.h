#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/common/GameEnums.h"

// The template registry, on a long-lived object tagged "TemplatesList": road pieces by
// road type, the player cars, the traffic cars, the effects and the cow.
class TemplatesList : public engine::Component {
 public:
  // A player car template with the car type its car component is built with, so
  // that the registry can pick a car without building one.
  struct PlayerCarTemplate {
    ePlayerCarType _carType = ePlayerCarType::CarPontiac;
    engine::TemplatePtr car;
  };

  // Interchangeable road pieces of each road type, set by the scene.
  std::vector<engine::TemplatePtr> RoadsField;
  std::vector<engine::TemplatePtr> RoadsFieldEnd;
  std::vector<engine::TemplatePtr> RoadsConstruction;
  std::vector<engine::TemplatePtr> RoadsBridge;
  std::vector<engine::TemplatePtr> RoadsBridgeEnd;
  std::vector<engine::TemplatePtr> RoadsBridgeDesert;
  std::vector<engine::TemplatePtr> RoadsBridgeDesertEnd;
  std::vector<engine::TemplatePtr> RoadsCity;
  std::vector<engine::TemplatePtr> RoadsPort;
  std::vector<engine::TemplatePtr> RoadsFieldSem;
  std::vector<engine::TemplatePtr> RoadsFieldSem2;
  std::vector<engine::TemplatePtr> RoadsFieldSem3;
  std::vector<engine::TemplatePtr> RoadsFieldSem4;
  std::vector<engine::TemplatePtr> RoadsDesert;
  std::vector<engine::TemplatePtr> RoadsDesert2;
  std::vector<engine::TemplatePtr> RoadsDesert3;
  std::vector<engine::TemplatePtr> RoadsForest;
  std::vector<PlayerCarTemplate> PlayerCars;  // one per car type, tagged "PlayerCar"; set by the scene
  std::vector<engine::TemplatePtr> IACars;    // traffic car kinds that fill the pool; set by the scene
  engine::TemplatePtr SkidMark;               // set by the scene
  engine::TemplatePtr Spark;                  // set by the scene
  engine::TemplatePtr CarFlames;              // set by the scene
  engine::TemplatePtr CarNitroFlames;         // set by the scene
  engine::TemplatePtr Rain;                   // set by the scene; never instantiated
  engine::TemplatePtr _CowHD;                 // the cow, set by the scene

  void start() override;

  // A random piece of the type; none for a value outside the road types.
  engine::TemplatePtr getRandomRoad(eRoadType type) const;
  // The last template of that car type; none when there is none.
  engine::TemplatePtr getPlayerCar(ePlayerCarType type) const;
  const std::vector<engine::TemplatePtr>& getIACarsList() const { return IACars; }
  engine::TemplatePtr getRain() const { return Rain; }
  engine::TemplatePtr getCow() const { return _CowHD; }
  engine::TemplatePtr getSkidMark() const { return SkidMark; }
  engine::TemplatePtr getSpark() const { return Spark; }
  engine::TemplatePtr getCarFlames() const { return CarFlames; }
  engine::TemplatePtr getCarNitroFlames() const { return CarNitroFlames; }

  // The array of a road type, for the scene to fill; nullptr outside the road types.
  std::vector<engine::TemplatePtr>* roadArray(eRoadType type) {
    return const_cast<std::vector<engine::TemplatePtr>*>(roadsOf(type));
  }

 private:
  // The array of a road type; nullptr outside the road types.
  const std::vector<engine::TemplatePtr>* roadsOf(eRoadType type) const;
};
