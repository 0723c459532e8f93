#pragma once

#include <array>
#include <string>
#include <utility>

#include "content/data/DataFile.h"
#include "engine/core/Math.h"
#include "game/common/GameEnums.h"

namespace content {

inline constexpr int kRoadTypeCount = static_cast<int>(eRoadType::RoadForest) + 1;

// What the scenery of a road type is built from.
enum class SceneryKind { Field, FieldEnd, Construction, Bridge, BridgeEnd, City, Port, Crossing, Desert, Forest };

struct RoadTypeLook {
  SceneryKind kind = SceneryKind::Field;
  engine::vec4 ground{1};      // the land (or water) beside the road
  engine::vec4 props{1};       // trees, buildings, containers, rocks...
  int propCount = 0;           // props per piece
  engine::vec2 propHeight{1};  // smallest and tallest
  int crossings = 0;           // cross roads with traffic lights over the piece
};

struct RoadLightsData {
  float _desplazamiento = 40;  // the step of each jump ahead
  int lamps = 12;              // lamp pairs, one step apart
  float intensity = 1;
  float range = 30;
  engine::vec4 colour{1};
};

// data/road.json: the road pieces' size, lanes, colours and scenery per road type,
// and the night road lights.
struct RoadData {
  float pieceLength = 200;
  float roadWidth = 20;
  int lanes = 4;
  engine::vec4 asphalt{1};
  engine::vec4 laneMark{1};
  float edgeHeight = 1;
  RoadLightsData lights;
  std::array<RoadTypeLook, kRoadTypeCount> types;

  const RoadTypeLook& look(eRoadType type) const { return types[static_cast<std::size_t>(type)]; }
};

// Every road type with its name in the data file ("RoadField", ...), in enum order.
const std::array<std::pair<eRoadType, const char*>, kRoadTypeCount>& roadTypeNames();

// Reads and checks road.json; throws DataFileError naming the key at fault.
RoadData loadRoadData(const std::string& directory = DataFile::defaultDirectory());

}  // namespace content
