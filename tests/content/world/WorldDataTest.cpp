/*
 * Loads the shipped road and camera data, then feeds the loaders damaged copies of the same files.
 * Each damaged copy differs from the shipped file by one edit, so a refusal can be put down to
 * that edit. The loader has to throw a DataFileError whose message names both the file and the
 * path of the offending key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/world/CameraData.h"
#include "content/world/RoadData.h"
#include "tests/support/TestRuntime.h"

namespace {

using nlohmann::json;

// Reads from the source tree, not from a temporary folder. A file that can't be opened makes the
// parser throw, since it sees empty input.
json shipped(const std::string& name) {
  std::ifstream in(std::string(SKARVEL_SOURCE_DIR) + "/data/" + name);
  return json::parse(in);
}

struct BrokenFile {
  const char* file;
  // Edits a freshly parsed copy in place, so the cases don't build on each other.
  std::function<void(json&)> breakIt;
  const char* key;  // what the message must name
};

TEST(WorldDataTest, ShippedFilesLoad) {
  const content::RoadData road = content::loadRoadData();
  EXPECT_FLOAT_EQ(road.roadWidth, 20);
  EXPECT_EQ(road.lanes, 4);
  EXPECT_EQ(road.look(eRoadType::RoadFieldSem3).kind, content::SceneryKind::Crossing);
  EXPECT_EQ(road.look(eRoadType::RoadForest).kind, content::SceneryKind::Forest);

  const content::CameraData camera = content::loadCameraData();
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
  EXPECT_FALSE(camera.presets[2].PlayerPos);
}

TEST(WorldDataTest, BrokenFileStopsWithFileAndKey) {
  const std::vector<BrokenFile> cases = {
      {"road.json", [](json& j) { j.erase("pieceLength"); }, "pieceLength"},
      {"road.json", [](json& j) { j["lanes"] = 2; }, "lanes"},
      {"road.json", [](json& j) { j["roadWidth"] = "wide"; }, "roadWidth"},
      {"road.json", [](json& j) { j["edgeHeight"] = 0.3; }, "edgeHeight"},
      {"road.json", [](json& j) { j["lights"].erase("_desplazamiento"); }, "lights._desplazamiento"},
      {"road.json", [](json& j) { j["types"].erase("RoadDesert3"); }, "types.RoadDesert3"},
      {"road.json", [](json& j) { j["types"]["RoadPort"]["kind"] = "harbour"; }, "types.RoadPort.kind"},
      {"road.json",
       [](json& j) {
         // The pair is the wrong way round, the larger number first.
         j["types"]["RoadCity"]["propHeight"] = {60, 15};
       },
       "types.RoadCity.propHeight"},
      {"road.json", [](json& j) { j["types"]["RoadFieldSem"]["crossings"] = 0; }, "types.RoadFieldSem.crossings"},
      {"road.json",
       [](json& j) {
         // A single component of 2 between two fractions is enough for a refusal.
         j["types"]["RoadField"]["ground"] = {0.3, 2, 0.2};
       },
       "types.RoadField.ground"},
      {"camera.json", [](json& j) { j["fieldOfView"] = 90; }, "fieldOfView"},
      {"camera.json", [](json& j) { j["presets"].erase(2); }, "presets"},
      {"camera.json", [](json& j) { j["presets"][1].erase("Altura"); }, "presets[1].Altura"},
      {"camera.json", [](json& j) { j["presets"][0]["PlayerPos"] = 1; }, "presets[0].PlayerPos"},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.key);
    // A new folder for each case holds only that case's file, so the loader can't pick up an
    // earlier one.
    testing_support::TempDir dir;
    json document = shipped(c.file);
    c.breakIt(document);
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the loader opens it.
    std::ofstream(dir.file(c.file)) << document.dump();
    try {
      if (std::string(c.file) == "road.json") {
        content::loadRoadData(dir.path());
      } else {
        content::loadCameraData(dir.path());
      }
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // ends the whole test as a failure.
      ADD_FAILURE() << "accepted";
    } catch (const content::DataFileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
      // Looks for the full dotted path, so naming only the last part of a nested key is not
      // enough.
      EXPECT_NE(message.find(c.key), std::string::npos) << message;
    }
  }
}

}  // namespace
