/*
 * Checks the loading of the car data, first with the shipped file and then with copies that are
 * each broken in one place. Every broken copy is written to a temporary directory, and the loader
 * must refuse it with a DataFileError whose text names the key at fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/vehicles/CarData.h"
#include "content/vehicles/PlayerCarTemplates.h"
#include "engine/platform/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

// Parses the file anew on each call, so a case can spoil its copy without touching the next one's.
nlohmann::json shippedCars() {
  return nlohmann::json::parse(engine::files::readWhole(content::DataFile::defaultDirectory() + "/cars.json").value());
}

TEST(CarData, TheShippedFileHoldsEveryCarInTheSelectionOrder) {
  const auto records = content::loadCarData();
  // An ASSERT, because the loop below indexes the selection order by record.
  ASSERT_EQ(records.size(), 14u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].type, content::carSelectionOrder()[i]);
    EXPECT_GE(records[i].paints.size(), 3u);
    EXPECT_GE(records[i].gearRatios.size(), 4u);
  }
}

TEST(CarData, ABrokenRecordStopsWithTheFileAndTheKey) {
  struct Case {
    const char* name;
    // Edits the parsed file in place; the rest of the file stays valid, so the error can come only
    // from this change.
    std::function<void(nlohmann::json&)> breakIt;
    // Only a part of the expected text, so the wording around it may change freely.
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing key", [](auto& j) { j["cars"][2].erase("force"); }, "cars.json: cars[2].force: missing"},
      {"wrong type", [](auto& j) { j["cars"][0]["maxRPM"] = "fast"; }, "cars[0].maxRPM: expected"},
      {"out of range", [](auto& j) { j["cars"][5]["wheels"]["radius"] = 7; }, "cars[5].wheels.radius: expected"},
      {"a car short", [](auto& j) { j["cars"].erase(13); }, "cars: expected an array of 14"},
      {"out of order", [](auto& j) { std::swap(j["cars"][0], j["cars"][1]); }, "cars[0].type: expected \"CarFalcon\""},
      {"ratios not falling",
       [](auto& j) {
         // The second ratio rises from 3.0 to 3.5, while each gear must have a lower ratio than
         // the one before.
         j["cars"][3]["gearRatios"] = {3.0, 3.5, 2.0};
       },
       "cars[3].gearRatios: expected ratios falling"},
      {"minRPM close to maxRPM", [](auto& j) { j["cars"][4]["minRPM"] = j["cars"][4]["maxRPM"]; },
       "cars[4].minRPM: expected well below maxRPM"},
      {"a paint without its colour", [](auto& j) { j["cars"][6]["paints"][1].erase("colour"); },
       "cars[6].paints[1].colour: missing"},
      {"no paint at all", [](auto& j) { j["cars"][2]["paints"] = nlohmann::json::array(); },
       "cars[2].paints: expected"},
      {"an unknown spoiler", [](auto& j) { j["cars"][8]["look"]["spoiler"] = "sail"; },
       "cars[8].look.spoiler: expected none, lip, wing"},
      {"a look share above one", [](auto& j) { j["cars"][9]["look"]["noseDrop"] = 1.5; }, "cars[9].look.noseDrop"},
      {"a colour out of range",
       [](auto& j) {
         // Only the first component is out of range, which is why the message ends in [0].
         j["cars"][7]["racePaint"] = {1.5, 0, 0};
       },
       "cars[7].racePaint[0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    auto json = shippedCars();
    c.breakIt(json);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(dir.file("cars.json")) << json.dump();
    try {
      content::loadCarData(dir.path());
      // Reached only when the loader throws nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const content::DataFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
