// The live scene behind the menus: a world of its own, built from the player's choices,
// that nothing of the game's world sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/Scenes.h"
#include "content/screens/MenuScenery.h"
#include "content/vehicles/CarData.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/common/Configuration.h"
#include "tests/support/TestRuntime.h"

namespace {

using content::MenuScenery;

int lightsIn(const engine::World& world) {
  int lights = 0;
  world.forEachLiveComponent([&](engine::Component& c) { lights += dynamic_cast<engine::Light*>(&c) != nullptr; });
  return lights;
}

TEST(MenuScenery, ShowsTheChosenCarInItsPaintAndTimeOfDayApartFromTheGame) {
  testing_support::TestRuntime t;
  Configuration& configuration = Configuration::Instance();
  configuration.setPlayerCarType(ePlayerCarType::CarF1);
  configuration.setPlayerCarColor(ePlayerCarType::CarF1, 2);
  configuration.setNightMode(true);
  const MenuScenery::Choice choice = MenuScenery::current();
  EXPECT_EQ(choice, (MenuScenery::Choice{ePlayerCarType::CarF1, 2, true}));

  const std::size_t gameObjects = t.world().objectCount();
  const MenuScenery night(choice);
  const MenuScenery day({ePlayerCarType::CarF1, 2, false});
  EXPECT_EQ(t.world().objectCount(), gameObjects);

  engine::GameObject* car = night.world().find(content::carTypeName(ePlayerCarType::CarF1));
  ASSERT_NE(car, nullptr);
  const auto* body = car->transform().find("Body")->gameObject().getComponent<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  for (const content::CarRecord& record : content::loadCarData()) {
    if (record.type == ePlayerCarType::CarF1) {
      EXPECT_EQ(body->material()->color, record.paints[2]);
    }
  }
  const auto* camera = night.world().findObjectOfType<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->orthographic);
  EXPECT_TRUE(camera->clearColor);
  // Street lamps and the car's own at night; the sun alone by day.
  EXPECT_GT(lightsIn(night.world()), 10);
  EXPECT_EQ(lightsIn(day.world()), 1);
  EXPECT_LT(night.environment().ambient.r, day.environment().ambient.r);
}

TEST(MenuScenery, DrivesOnAlongAnEndlessStretchSeenFromNearby) {
  testing_support::TestRuntime t;
  MenuScenery scenery({ePlayerCarType::CarPontiac, 0, false});
  const auto* camera = scenery.world().findObjectOfType<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  float travelled = 0;
  engine::vec3 last = scenery.carPosition();
  for (int frame = 0; frame < 60 * 120; ++frame) {
    scenery.advance(1.0f / 60);
    const engine::vec3 at = scenery.carPosition();
    travelled += at.z >= last.z ? at.z - last.z : at.z + 400 - last.z;  // a jump back is the road moving up
    last = at;
    ASSERT_GT(at.z, 400) << frame;  // a whole piece of road behind it, and one ahead
    ASSERT_LT(at.z, 800) << frame;
    const float away = glm::distance(camera->transform().position(), at);
    ASSERT_GT(away, 8) << frame;
    ASSERT_LT(away, 16) << frame;
  }
  EXPECT_NEAR(travelled, 120 * 24, 1);
  // The road's pieces still lie end to end under the car.
  std::vector<float> starts;
  for (const engine::GameObject* piece : scenery.world().objects()) {
    if (piece->name() == "Road") starts.push_back(piece->transform().position().z);
  }
  std::sort(starts.begin(), starts.end());
  EXPECT_EQ(starts, (std::vector<float>{0, 400, 800}));
}

TEST(MenuScenery, TheMenusDrawOverWhatIsBehindThem) {
  testing_support::TestRuntime t;
  content::registerScenes();
  for (const char* scene :
       {SceneNames::SceneMainMenu, SceneNames::SceneModeSelection, SceneNames::SceneTimeSelection}) {
    t.world().loadScene(scene);
    t.frames(1);
    int cameras = 0;
    for (const engine::Camera* camera : t.world().findObjectsOfType<engine::Camera>()) {
      ++cameras;
      EXPECT_TRUE(camera->orthographic) << scene;  // nothing of the live scene in the game's world
      EXPECT_FALSE(camera->clearColor) << scene;
    }
    EXPECT_EQ(cameras, 1) << scene;
  }
}

}  // namespace
