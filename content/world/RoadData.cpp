/*
 * Reads road.json into RoadData, checking values as it goes: numbers have to lie in the ranges
 * given here, and some keys are checked against each other. loadRoadData reads the road's own
 * sizes and colours first, then the lights, then one look per road type, found by the names in
 * roadTypeNames. The checks made here report through fail on the key concerned, so that the
 * mistake can be found in the data.
 */
#include "content/world/RoadData.h"

#include "content/data/DataVectors.h"

namespace content {

namespace {

using R = eRoadType;

const std::array<std::pair<SceneryKind, const char*>, 10> kKinds{{
    {SceneryKind::Field, "field"},
    {SceneryKind::FieldEnd, "fieldEnd"},
    {SceneryKind::Construction, "construction"},
    {SceneryKind::Bridge, "bridge"},
    {SceneryKind::BridgeEnd, "bridgeEnd"},
    {SceneryKind::City, "city"},
    {SceneryKind::Port, "port"},
    {SceneryKind::Crossing, "crossing"},
    {SceneryKind::Desert, "desert"},
    {SceneryKind::Forest, "forest"},
}};

// Looks the kind up by its exact spelling in `kKinds`, so a kind that has no row there cannot be
// used in the data.
SceneryKind readKind(const DataNode& type) {
  const std::string name = type.getString("kind", 1, 32);
  for (const auto& [kind, kindName] : kKinds) {
    if (name == kindName) return kind;
  }
  // Reached when no row matched. `fail` must not return, as there is no kind to give back.
  type.member("kind").fail("unknown scenery kind \"" + name + "\"");
}

RoadTypeLook readLook(const DataNode& type) {
  RoadTypeLook look;
  look.kind = readKind(type);
  look.ground = getColour(type, "ground");
  look.props = getColour(type, "props");
  look.propCount = static_cast<int>(type.getInt("propCount", 0, 200));
  look.propHeight = getVec2(type, "propHeight", 0.1f, 200.0f);
  // Equal heights are allowed: 5 and 5 passes, 6 and 5 is refused.
  if (look.propHeight.x > look.propHeight.y) type.member("propHeight").fail("the smallest height is above the tallest");
  look.crossings = static_cast<int>(type.getInt("crossings", 0, 2));
  // Only this kind insists on a crossing; the others may have 0, 1 or 2.
  if (look.kind == SceneryKind::Crossing && look.crossings == 0) {
    type.member("crossings").fail("a crossing road type needs at least one crossing");
  }
  return look;
}

RoadLightsData readLights(const DataNode& lights) {
  RoadLightsData data;
  data._desplazamiento = static_cast<float>(lights.getFloat("_desplazamiento", 5.0, 200.0));
  data.lamps = static_cast<int>(lights.getInt("lamps", 1, 64));
  data.intensity = static_cast<float>(lights.getFloat("intensity", 0.0, 8.0));
  data.range = static_cast<float>(lights.getFloat("range", 1.0, 200.0));
  data.colour = getColour(lights, "colour");
  return data;
}

}  // namespace

const std::array<std::pair<eRoadType, const char*>, kRoadTypeCount>& roadTypeNames() {
  // The size is fixed by `kRoadTypeCount`: a missing row would still compile and leave a null name
  // at the end, so a new road type needs its row here.
  static const std::array<std::pair<eRoadType, const char*>, kRoadTypeCount> names{{
      {R::RoadField, "RoadField"},
      {R::RoadFieldEnd, "RoadFieldEnd"},
      {R::RoadConstruction, "RoadConstruction"},
      {R::RoadBridge, "RoadBridge"},
      {R::RoadBridgeEnd, "RoadBridgeEnd"},
      {R::RoadBridgeDesert, "RoadBridgeDesert"},
      {R::RoadBridgeDesertEnd, "RoadBridgeDesertEnd"},
      {R::RoadCity, "RoadCity"},
      {R::RoadPort, "RoadPort"},
      {R::RoadFieldSem, "RoadFieldSem"},
      {R::RoadFieldSem2, "RoadFieldSem2"},
      {R::RoadFieldSem3, "RoadFieldSem3"},
      {R::RoadFieldSem4, "RoadFieldSem4"},
      {R::RoadDesert, "RoadDesert"},
      {R::RoadDesert2, "RoadDesert2"},
      {R::RoadDesert3, "RoadDesert3"},
      {R::RoadForest, "RoadForest"},
  }};
  return names;
}

RoadData loadRoadData(const std::string& directory) {
  const DataFile file = DataFile::load("road.json", directory);
  const DataNode& root = file.root();
  RoadData data;
  data.pieceLength = static_cast<float>(root.getFloat("pieceLength", 50.0, 1000.0));
  data.roadWidth = static_cast<float>(root.getFloat("roadWidth", 8.0, 60.0));
  data.lanes = static_cast<int>(root.getInt("lanes", 3, 8));
  data.asphalt = getColour(root, "asphalt");
  data.laneMark = getColour(root, "laneMark");
  // The race opponent's slanting rays run at 0.5 above the road: the edges must reach them.
  data.edgeHeight = static_cast<float>(root.getFloat("edgeHeight", 0.6, 5.0));
  data.lights = readLights(root.getObject("lights"));
  const DataNode types = root.getObject("types");
  for (const auto& [type, name] : roadTypeNames()) {
    // Stored by the enum's value, not by the row's place, so the rows may stand in any order, but
    // each value must be below `kRoadTypeCount`.
    data.types[static_cast<std::size_t>(type)] = readLook(types.getObject(name));
  }
  return data;
}

}  // namespace content
