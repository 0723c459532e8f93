#pragma once

#include <string>
#include <vector>

#include "content/data/DataFile.h"
#include "engine/core/Math.h"
#include "game/common/GameEnums.h"

namespace content {

inline constexpr const char* kCarsDataFile = "cars.json";

// What sits on the tail: a lip, a wing on posts, a stock-car blade, a roof rack, or
// a pick-up's open bed behind the cab.
enum class CarSpoiler { None, Lip, Wing, Blade, Rack, Bed };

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

  std::vector<engine::vec4> paints;     // by colour index, the car's own colour first
  std::vector<std::string> paintNames;  // the garage shows them, by the same index
  engine::vec4 racePaint{1};

  engine::vec3 bodySize{0};    // the lower body
  engine::vec3 cabinSize{0};   // the glasshouse on top of it
  float cabinOffset = 0;       // the cabin's centre ahead (+) or behind (-) the body's
  engine::vec4 trimColour{1};  // bumpers, sills, mirrors and spoiler posts

  float wheelRadius = 0;
  float suspensionDistance = 0;
  float wheelTrack = 0;   // half the distance between the left and right wheels
  float wheelFront = 0;   // z of the front axle
  float wheelRear = 0;    // z of the rear axle
  float wheelHeight = 0;  // y of the wheel centres at full compression

  engine::vec3 frontLight{0};  // the right head light; the left one mirrors it
  engine::vec3 rearLight{0};

  // How the car is drawn; nothing here reaches the physics.
  struct Look {
    float noseDrop = 0;   // how far the nose falls below the waist, a share of the body's height
    float tailDrop = 0;   // the same for the tail
    float rake = 0;       // the windscreen's share of the cabin's length
    float rearSlope = 0;  // the rear window's share; past a half the roof runs down like a fastback
    float roofWidth = 1;  // the roof's width over the cabin's at the waist
    CarSpoiler spoiler = CarSpoiler::None;
    int stripes = 0;       // racing stripes over bonnet, roof and boot: 0, 1 or 2
    bool roundel = false;  // race number discs on the doors and roof
    bool twoTone = false;  // the lower sides in the trim colour
    bool formula = false;  // an open-wheeled single seater
    float tyreWidth = 0.28f;
    float wheelOut = 0;              // how far the tyres stand out from the wheel colliders
    engine::vec2 lamp{0.3f, 0.12f};  // width and height of each lamp lens
    float sideGlass = 1;  // how much of the cabin's sides, from the front, is window (a panel van's is little)
  } look;
};

// Two lights on each axle, mirrored across the car's centre line.
inline engine::vec3 mirrored(const engine::vec3& v) { return {-v.x, v.y, v.z}; }

// The car types' names as cars.json spells them ("CarFalcon", ...).
const char* carTypeName(ePlayerCarType type);

// Reads and checks every record, one per car type in the selection order; throws
// DataFileError naming the file and the key of the first thing that is wrong.
std::vector<CarRecord> loadCarData(const std::string& directory = DataFile::defaultDirectory());

}  // namespace content
