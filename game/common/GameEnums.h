#pragma once

#include <cstdint>

// The game's shared vocabulary. The numbers are stored in preferences and compared
// in code: never renumber.

enum class eGameMode : std::int32_t { OneWay = 0, TwoWay = 1, Race = 2, Drag = 3 };

enum class eGameState : std::int32_t { play = 0, end = 1, pause = 2, begin = 3, revive = 4 };

enum class ePlayerCarType : std::int32_t {
  CarPontiac = 0,
  CarHummer = 1,
  CarShelby = 2,
  CarTruck = 3,
  CarF100 = 4,
  CarMercedes = 5,
  CarNascar = 6,
  CarMcLaren = 7,
  CarCharger = 8,
  CarAventador = 9,
  CarBugatti = 10,
  CarPorsche = 11,
  CarF1 = 12,
  CarFalcon = 13,
  MaxCars = 14,
};

enum class eRoadType : std::int32_t {
  RoadField = 0,
  RoadFieldEnd = 1,
  RoadConstruction = 2,
  RoadBridge = 3,
  RoadBridgeEnd = 4,
  RoadBridgeDesert = 5,
  RoadBridgeDesertEnd = 6,
  RoadCity = 7,
  RoadPort = 8,
  RoadFieldSem = 9,
  RoadFieldSem2 = 10,
  RoadFieldSem3 = 11,
  RoadFieldSem4 = 12,
  RoadDesert = 13,
  RoadDesert2 = 14,
  RoadDesert3 = 15,
  RoadForest = 16,
};

enum class eUpgradeType : std::int32_t { Engine = 0, Handling = 1, Brake = 2 };

// Both input axes in one enumeration: 0-2 steer, 3-5 accelerate.
enum class eInputMode : std::int32_t {
  turnTouchButton = 0,
  turnAccelerometer = 1,
  turnTouchArea = 2,
  accelerateTouchButton = 3,
  accelerateAutomatic = 4,
  accelerateTouchArea = 5,
};

enum class eCamara : std::int32_t { Camara1 = 0, Camara2 = 1, Camara3 = 2, MaxCamaras = 3 };

enum class eColorMaterial : std::int32_t { Rojo = 0, Azul = 1, Verde = 2 };

struct sInputMode {
  eInputMode accelerateMode = eInputMode::accelerateTouchButton;
  eInputMode turnMode = eInputMode::turnTouchButton;

  friend bool operator==(const sInputMode&, const sInputMode&) = default;
};

// Text forms used in logs, summaries and the command line.
const char* gameModeName(eGameMode mode);     // "oneway", "twoway", "race", "drag"
const char* gameStateName(eGameState state);  // "play", "end", "pause", "begin", "revive"
