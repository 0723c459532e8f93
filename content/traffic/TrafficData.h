#pragma once

#include <string>
#include <vector>

#include "content/data/DataFile.h"
#include "engine/core/Math.h"
#include "game/traffic/IACarSpawner.h"

namespace content {

// One kind of traffic car: its box (x width, y height, z length), paint and engine.
struct TrafficCarKind {
  std::string name;
  engine::vec3 size{0};
  engine::vec4 colour{1};
  engine::vec4 cabinColour{1};
  float enginePitch = 1;
  float engineMaxDistance = 100;
  bool police = false;
};

// A cross-traffic car and where along its cross road it starts (x of the piece).
struct CrossTrafficCar {
  engine::vec3 size{0};
  engine::vec4 colour{1};
  float startX = 0;
};

// A trigger volume relative to what carries it.
struct TrafficVolume {
  engine::vec3 center{0};
  engine::vec3 size{1};
};

// data/traffic.json: the traffic car kinds, the cross traffic, both spawner option
// sets and the three volumes.
struct TrafficData {
  std::vector<TrafficCarKind> kinds;
  std::vector<CrossTrafficCar> crossTraffic;
  IACarSpawner::IACarSpawnerOptions TimeModeOptions;
  IACarSpawner::IACarSpawnerOptions RaceModeOptions;
  engine::vec3 spawnerSize{1};
  TrafficVolume remover;
  TrafficVolume overtake;
};

inline constexpr const char* kTrafficDataFile = "traffic.json";

// Reads and checks the file; throws DataFileError naming the key that is wrong.
TrafficData loadTrafficData(const std::string& directory = DataFile::defaultDirectory());

}  // namespace content
