/*
 * Covers traffic data from the JSON file to the objects that stand on the road. The first tests
 * load the shipped file and then copies with a single fault, expecting an error that names the
 * key. The fixture tests build templates from the loaded data, instantiate them in a test world
 * and inspect the parts, and then add traffic to a TemplatesList and look at what its road pieces
 * and player car have become.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/traffic/RunTraffic.h"
#include "content/traffic/TrafficCarTemplates.h"
#include "content/traffic/TrafficData.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"
#include "game/traffic/IACarController.h"
#include "game/traffic/IACarTransversal.h"
#include "game/traffic/OvertakeCollider.h"
#include "game/traffic/PoliceCarLights.h"
#include "game/world/TemplatesList.h"
#include "tests/support/TestRuntime.h"

namespace {

using content::TrafficData;

// Each call parses the file anew, so a case can spoil its copy without touching the next one.
nlohmann::json shipped() {
  std::ifstream in(content::DataFile::defaultDirectory() + "/traffic.json");
  return nlohmann::json::parse(in);
}

TEST(TrafficData, TheShippedFileHasSixKindsOrMoreWithAPoliceCarAndBothOptionSets) {
  const TrafficData data = content::loadTrafficData();
  EXPECT_GE(data.kinds.size(), 6u);
  std::set<std::string> names;
  int police = 0;
  for (const auto& kind : data.kinds) {
    names.insert(kind.name);
    // The flag counts as 0 or 1, so the sum is the number of police kinds.
    police += kind.police;
    // The shipped road is 20 wide with 4 lanes, which makes a lane 5 wide; a car of 4.5 in the
    // middle of it leaves 0.25 on either side.
    EXPECT_LE(kind.size.x, 4.5f) << kind.name;
  }
  // A set drops duplicates, so equal sizes mean that no two kinds share a name.
  EXPECT_EQ(names.size(), data.kinds.size());
  EXPECT_EQ(police, 1);
  EXPECT_GE(data.crossTraffic.size(), 1u);
  EXPECT_GT(data.TimeModeOptions.CantidadAutos, 0);
  EXPECT_GT(data.RaceModeOptions.LargoRoad, 0);
}

TEST(TrafficData, AFaultyFileNamesTheKeyThatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* message;
  };
  // Each case spoils one key and leaves the rest valid. The indices count from 0, so kinds[5] is
  // the sixth kind, the shipped file's one police car; with its flag cleared none is left.
  const std::vector<Case> cases = {
      {"no kinds", [](nlohmann::json& j) { j.erase("kinds"); }, "traffic.json: kinds: missing"},
      {"no police car", [](nlohmann::json& j) { j["kinds"][5]["police"] = false; }, "needs a police car"},
      {"a car wider than a lane", [](nlohmann::json& j) { j["kinds"][2]["size"][0] = 6; }, "kinds[2].size"},
      {"a size that is text", [](nlohmann::json& j) { j["kinds"][0]["size"] = "big"; }, "kinds[0].size"},
      {"no cars in a batch", [](nlohmann::json& j) { j["spawner"]["TimeModeOptions"]["CantidadAutos"] = 0; },
       "spawner.TimeModeOptions.CantidadAutos"},
      {"no race options", [](nlohmann::json& j) { j["spawner"].erase("RaceModeOptions"); }, "spawner.RaceModeOptions"},
      {"cross traffic beyond its turning points", [](nlohmann::json& j) { j["crossTraffic"][0]["startX"] = 80; },
       "crossTraffic[0].startX"},
      {"an overtake volume of no size", [](nlohmann::json& j) { j["overtake"]["size"][1] = 0; }, "overtake.size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    nlohmann::json j = shipped();
    c.spoil(j);
    // The temporary stream closes the file here, so the loader finds it complete.
    std::ofstream(dir.file("traffic.json")) << j.dump();
    try {
      content::loadTrafficData(dir.path());
      ADD_FAILURE() << "no error";
    } catch (const content::DataFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

class TrafficTemplatesTest : public ::testing::Test {
 protected:
  testing_support::TestRuntime runtime;
  TrafficData data = content::loadTrafficData();
};

TEST_F(TrafficTemplatesTest, EveryKindIsATrafficCarWithBoxLampsAndAnEngineHeardNearby) {
  const std::vector<engine::TemplatePtr> templates = content::trafficCarTemplates(data);
  ASSERT_EQ(templates.size(), data.kinds.size());
  for (std::size_t k = 0; k < templates.size(); ++k) {
    SCOPED_TRACE(data.kinds[k].name);
    engine::GameObject& car = runtime.world().instantiate(*templates[k]);
    EXPECT_EQ(car.tag(), "IACar");
    const auto* box = car.getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), data.kinds[k].size);
    EXPECT_FALSE(box->isTrigger());
    const auto* controller = car.getComponent<IACarController>();
    ASSERT_NE(controller, nullptr);
    // The loop goes over addresses of the lamp references, so that each is tested for being set
    // before it is followed.
    for (const auto* lamp : {&controller->_lights.TurnLeft, &controller->_lights.TurnRight,
                             &controller->_lights.BrakeLeft, &controller->_lights.BrakeRight}) {
      ASSERT_TRUE(*lamp);
      EXPECT_TRUE((*lamp)->transform().isChildOf(car.transform()));
    }
    // The car is instantiated without a position and so stands at the origin, which lets world x
    // serve as the side: left is negative, right is positive.
    EXPECT_LT(controller->_lights.TurnLeft->transform().position().x, 0);
    EXPECT_GT(controller->_lights.TurnRight->transform().position().x, 0);
    const auto* sound = car.getComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->clip && sound->loop);
    EXPECT_FLOAT_EQ(sound->maxDistance, data.kinds[k].engineMaxDistance);
    const auto* police = car.getComponent<PoliceCarLights>();
    // The comparison works in both directions: a police kind without lights fails, and so does an
    // ordinary car that has them.
    EXPECT_EQ(police != nullptr, data.kinds[k].police);
    // Two references to the same lamp would pass the first two checks, hence the third.
    if (police) { EXPECT_TRUE(police->_TopRed && police->_TopBlue && police->_TopRed != police->_TopBlue); }
  }
}

TEST_F(TrafficTemplatesTest, TheRegistryGetsTheKindsCrossTrafficOnCrossingsAndTheOvertakeVolumeOnce) {
  engine::GameObject& object = runtime.world().createObject("TemplatesList");
  TemplatesList& registry = object.addComponent<TemplatesList>();
  // A small stand-alone road piece with two crossings, at z 130 and 270. They sit one level down,
  // under Scenery, so they have to be found below the root's direct children.
  auto crossing = engine::makeTemplate("Crossing", [](engine::GameObject& root) {
    engine::GameObject& scenery = root.world().createObject("Scenery", &root.transform());
    for (float z : {130.0f, 270.0f})
      root.world().createObject("CrossRoad", &scenery.transform()).transform().setLocalPosition({10, 0, z});
  });
  registry.roadArray(eRoadType::RoadFieldSem3)->push_back(crossing);
  // The same template goes into a plain road type too, so any difference in the result comes from
  // the type and not from the piece.
  registry.roadArray(eRoadType::RoadField)->push_back(crossing);
  registry.PlayerCars.push_back({ePlayerCarType::CarPontiac, engine::makeTemplate("Car", [](engine::GameObject& car) {
                                   car.setTag("PlayerCar");
                                 })});
  content::addTrafficToRegistry(registry, data);
  // The second call must change nothing. If it added again, there would be twice the kinds in
  // IACars, twice the cross traffic on a piece and two overtake volumes on the car.
  content::addTrafficToRegistry(registry, data);
  EXPECT_EQ(registry.IACars.size(), data.kinds.size());

  engine::GameObject& piece =
      runtime.world().instantiate(*registry.roadArray(eRoadType::RoadFieldSem3)->front(), {0, 0, 800});
  std::vector<IACarTransversal*> cross = piece.getComponentsInChildren<IACarTransversal>();
  // Each of the two crossings gets one car per crossTraffic entry, so a single entry gives 2 cars
  // and three entries give 6.
  ASSERT_EQ(cross.size(), 2 * data.crossTraffic.size());
  for (IACarTransversal* car : cross) {
    EXPECT_EQ(car->gameObject().name(), "Transversal Car");
    EXPECT_FALSE(car->getForward());
    EXPECT_NEAR(car->transform().forward().x, -1, 1e-4f);  // facing smaller x
    // The position is local, so the 800 at which the piece stands does not enter: the cars are
    // expected at 130 + 2.25 = 132.25 or 270 + 2.25 = 272.25.
    const float z = car->transform().localPosition().z;
    EXPECT_TRUE(std::abs(z - 130 - 2.25f) < 1e-3f || std::abs(z - 270 - 2.25f) < 1e-3f) << z;
  }
  // Only crossing pieces get cross traffic.
  EXPECT_TRUE(runtime.world()
                  .instantiate(*registry.roadArray(eRoadType::RoadField)->front())
                  .getComponentsInChildren<IACarTransversal>()
                  .empty());

  engine::GameObject& car = runtime.world().instantiate(*registry.getPlayerCar(ePlayerCarType::CarPontiac));
  std::vector<OvertakeCollider*> volumes = car.getComponentsInChildren<OvertakeCollider>();
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0]->transform().parent(), &car.transform());
  // Raycasts have to pass through this volume; being wider than the road, it would otherwise be
  // hit in place of the cars around it.
  EXPECT_EQ(volumes[0]->gameObject().layer(), engine::kLayerIgnoreRaycast);
  const auto* box = volumes[0]->getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_GT(box->size().x, 20);  // beside the car in any lane
}

}  // namespace
