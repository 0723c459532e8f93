/*
 * Checks the loaders of the game's JSON data, first on the files as shipped and then on copies
 * with one value broken. Each case of the second test edits one parsed document, writes both files
 * to a fresh temporary folder and loads them from there. The loader must stop with a DataFileError
 * that names the file and the key, and a broken game.json must leave the Game component as it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/data/HudLayout.h"
#include "content/run/GameData.h"
#include "engine/core/Runtime.h"
#include "game/run/Game.h"
#include "tests/support/TestRuntime.h"

namespace {

using nlohmann::json;

// Parsing throws if the file can't be opened or is not valid JSON, so a case can't go on from an
// empty document.
json shipped(const std::string& name) {
  std::ifstream in(std::string(SKARVEL_SOURCE_DIR) + "/data/" + name);
  return json::parse(in);
}

TEST(RunDataTest, ShippedFilesLoad) {
  testing_support::TestRuntime t;
  Game& game = t.world().createObject("Game").addComponent<Game>();
  content::loadGameData(game);
  EXPECT_FALSE(game._modoDebug);
  EXPECT_EQ(game.RaceDistance, 7950);
  EXPECT_EQ(game.AnchoRoad, 20);
  EXPECT_EQ(game.CantidadCarriles, 4);
  EXPECT_GT(game.InitialTime, 0);
  EXPECT_EQ(game.MaxHealth, 100);  // the health bar is full exactly then

  const content::HudLayout hud = content::loadHudLayout();
  for (const auto& scheme : hud.schemes) EXPECT_FALSE(scheme.empty());
  EXPECT_EQ(hud.always.size(), 4u);
}

TEST(RunDataTest, ABrokenFileStopsWithTheFileAndTheKey) {
  struct Case {
    const char* file;
    std::function<void(json&)> breakIt;
    const char* message;  // what the message must contain (after the file's folder)
  };
  // Indices in the messages count from zero, so Input2[1] is the second control of that scheme.
  // InitialTime 0 and CantidadCarriles 2 have the right JSON type and are still refused, so the
  // "expected" messages cover a value's range as well as its type.
  const Case cases[] = {
      {"game.json", [](json& j) { j.erase("InitialTime"); }, "game.json: InitialTime: missing"},
      {"game.json", [](json& j) { j["InitialTime"] = 0; }, "game.json: InitialTime: expected a number"},
      {"game.json", [](json& j) { j["CantidadCarriles"] = 2; }, "game.json: CantidadCarriles: expected an integer"},
      {"game.json", [](json& j) { j["RaceDistance"] = 8000; }, "game.json: RaceDistance: must be 7950"},
      {"game.json", [](json& j) { j["_modoDebug"] = "no"; }, "game.json: _modoDebug"},
      {"game.json", [](json& j) { j["ScoreDistance"] = 1.5; }, "game.json: ScoreDistance: expected an integer"},
      {"hud.json", [](json& j) { j["Input2"][0]["name"] = "btn_jump"; },
       "hud.json: Input2[0].name: \"btn_jump\" is not"},
      {"hud.json",
       [](json& j) {
         j["Input2"][1]["position"] = {-7.0, -3.6};
       },
       "hud.json: Input2[1].position: overlaps \"btn_left\""},
      {"hud.json",
       [](json& j) {
         j["always"][0]["position"] = {-4.6, -3.6};
       },
       "hud.json: always[0].position: overlaps"},
      {"hud.json",
       [](json& j) {
         j["Input3"][0]["position"] = {-8.0, -3.4};
       },
       "hud.json: Input3[0].position: the control reaches off"},
      {"hud.json", [](json& j) { j["Input1"].erase(0); }, "hud.json: Input1: the scheme has no \"area_brake\""},
      {"hud.json", [](json& j) { j["always"][3]["anchor"] = "upper-left"; },
       "hud.json: always[3].anchor: \"upper-left\" is not an edge or corner"},
      {"hud.json", [](json& j) { j["always"][3].erase("anchor"); }, "hud.json: always[3].anchor: missing"},
      {"hud.json", [](json& j) { j["Input3"][1]["name"] = "btn_horn"; }, "hud.json: Input3"},
      {"hud.json",
       [](json& j) {
         j["Input2"][2]["size"] = {0, 2};
       },
       "hud.json: Input2[2].size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testing_support::TempDir dir;
    for (const char* name : {"game.json", "hud.json"}) {
      json document = shipped(name);
      // The other file is written unedited, so the broken one is the only cause of an error.
      if (std::string(name) == c.file) c.breakIt(document);
      // The stream is a temporary that closes at the end of the statement, so the text is on disk
      // before the loaders read it.
      std::ofstream(dir.file(name)) << document.dump(2);
    }
    testing_support::TestRuntime t;
    Game& game = t.world().createObject("Game").addComponent<Game>();
    const float before = game.InitialTime;
    try {
      // A broken game.json throws here and the HUD is never loaded; a hud.json case must get past
      // this call and throw in the next one.
      content::loadGameData(game, dir.path());
      content::loadHudLayout(dir.path());
      ADD_FAILURE() << "no error";
    } catch (const content::DataFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // Nothing of a broken file is applied.
    if (std::string(c.file) == "game.json") {
      EXPECT_EQ(game.InitialTime, before);
    }
  }
}

}  // namespace
