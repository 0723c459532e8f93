#pragma once

#include <string>
#include <vector>

#include "content/DataFile.h"
#include "engine/core/Math.h"
#include "game/run/GameEnums.h"

namespace content {

inline constexpr const char* kCarsDataFile = "cars.json";

// One car's tuning and look, as data/cars.json holds it. Lengths in world units, the
// car's local frame: x right, y up from the ground under it, z forward.
struct CarRecord {
  ePlayerCarType type = ePlayerCarType::CarPontiac;
  std::string name;

  std::vector<float> gearRatios;  // falling from gear 0
  float force = 0;
  float minRPM = 0;
  float maxRPM = 0;
  float breakForce = 0;
  float handlingForce = 0;
  float mass = 0;
  float forwardGrip = 0;   // tyre grip along the road, a multiple of the load
  float sidewaysGrip = 0;  // across the road

  std::vector<engine::vec4> paints;  // by colour index (red, blue, green)
  engine::vec4 racePaint{1};

  engine::vec3 bodySize{0};    // the lower body
  engine::vec3 cabinSize{0};   // the glasshouse on top of it
  float cabinOffset = 0;       // the cabin's centre ahead (+) or behind (-) the body's
  engine::vec4 trimColour{1};  // bumpers and cabin

  float wheelRadius = 0;
  float suspensionDistance = 0;
  float wheelTrack = 0;   // half the distance between the left and right wheels
  float wheelFront = 0;   // z of the front axle
  float wheelRear = 0;    // z of the rear axle
  float wheelHeight = 0;  // y of the wheel centres at full compression

  engine::vec3 frontLight{0};  // the right head light; the left one mirrors it
  engine::vec3 rearLight{0};
};

// Two lights on each axle, mirrored across the car's centre line.
inline engine::vec3 mirrored(const engine::vec3& v) { return {-v.x, v.y, v.z}; }

// The car types' names as cars.json spells them ("CarFalcon", ...).
const char* carTypeName(ePlayerCarType type);

// Reads and checks every record, one per car type in the selection order; throws
// DataFileError naming the file and the key of the first thing that is wrong.
std::vector<CarRecord> loadCarData(const std::string& directory = DataFile::defaultDirectory());

}  // namespace content
