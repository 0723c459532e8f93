/*
 * Reads the traffic file into one TrafficData, giving the getters the range that each number must
 * lie in. Small helpers read the shapes that occur more than once: a car's box, the spawner's
 * option sets and the volumes. Rules that a single range cannot express, the lane width and the
 * need for a police car, are checked here once the values are in.
 */
#include "content/traffic/TrafficData.h"

#include "content/data/DataVectors.h"

namespace content {

namespace {
// A car must fit its lane (5 wide on the shipped road) and be seen by the sensors at 0.5 up.
constexpr float kMinCarSize = 0.6f;
constexpr float kMaxCarWidth = 4.5f;
constexpr float kMaxCarLength = 20;

// One range covers all three axes, so it has to allow the full length of 20 and the width needs
// its own test: a car 5 wide and 10 long passes the getter and fails here.
engine::vec3 carSize(const DataNode& node) {
  const engine::vec3 size = getVec3(node, "size", kMinCarSize, kMaxCarLength);
  if (size.x > kMaxCarWidth) node.member("size").fail("a car wider than 4.5 does not fit a lane");
  return size;
}

IACarSpawner::IACarSpawnerOptions options(const DataNode& spawner, const std::string& key) {
  const DataNode node = spawner.getObject(key);
  // The values go in by position, so their order must match the option struct's.
  return {static_cast<int>(node.getInt("CantidadAutos", 1, 20)), static_cast<int>(node.getInt("LargoRoad", 50, 5000))};
}

TrafficVolume volume(const DataNode& root, const std::string& key) {
  const DataNode node = root.getObject(key);
  return {getVec3(node, "center", -500, 500), getVec3(node, "size", 0.1f, 1000)};
}
}  // namespace

TrafficData loadTrafficData(const std::string& directory) {
  const DataFile file = DataFile::load(kTrafficDataFile, directory);
  const DataNode& root = file.root();
  TrafficData data;
  bool police = false;
  for (const DataNode& node : root.getArray("kinds", 1, 32)) {
    TrafficCarKind kind;
    kind.name = node.getString("name", 1, 64);
    kind.size = carSize(node);
    kind.colour = getColour(node, "colour");
    kind.cabinColour = getColour(node, "cabinColour");
    kind.enginePitch = static_cast<float>(node.getFloat("enginePitch", 0.25, 4));
    kind.engineMaxDistance = static_cast<float>(node.getFloat("engineMaxDistance", 1, 10000));
    kind.police = node.getBool("police");
    police = police || kind.police;
    data.kinds.push_back(kind);
  }
  // Checked after the loop, because the police car may stand anywhere in the list.
  if (!police) root.member("kinds").fail("needs a police car among the kinds");
  for (const DataNode& node : root.getArray("crossTraffic", 0, 8)) {
    data.crossTraffic.push_back(
        {carSize(node), getColour(node, "colour"), static_cast<float>(node.getFloat("startX", -40, 60))});
  }
  const DataNode spawner = root.getObject("spawner");
  data.TimeModeOptions = options(spawner, "TimeModeOptions");
  data.RaceModeOptions = options(spawner, "RaceModeOptions");
  data.spawnerSize = getVec3(spawner, "size", 0.1f, 1000);
  data.remover = volume(root, "remover");
  data.overtake = volume(root, "overtake");
  return data;
}

}  // namespace content
