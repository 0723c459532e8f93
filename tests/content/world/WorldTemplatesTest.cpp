/*
 * Builds the world's templates in a test runtime and checks the placement and wiring that the
 * running game leans on. Road pieces, effects and the cow come from the template registry, while
 * the camera, checkpoint and road lights come from the run world builder. The last test joins the
 * parts: a moving body enters the trigger volumes, and the number of road pieces is compared with
 * a count worked out from its position. Expected sizes are read from the same road and camera data
 * that the loaders supply, so few of them are written out here.
 */
#include <gtest/gtest.h>

#include "content/world/CameraData.h"
#include "content/world/RoadData.h"
#include "content/world/RoadPieceTemplates.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/common/Configuration.h"
#include "game/run/Game.h"
#include "game/world/CameraController.h"
#include "game/world/Checkpoint.h"
#include "game/world/CowController.h"
#include "game/world/ParticleDestroyer.h"
#include "game/world/RoadDestroyer.h"
#include "game/world/RoadLightController.h"
#include "game/world/RoadSpawner.h"
#include "game/world/TemplatesList.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::vec3;

// The test framework makes a new fixture for each test, so runtime, road data and registry start
// afresh every time.
class WorldTemplatesTest : public ::testing::Test {
 protected:
  TemplatesList& registry() {
    // Built on first use and then cached, so a test that never asks gets no registry from here.
    // The pointer is not reset when the world is cleared, so don't ask for the registry again
    // after a clear.
    if (!registry_) registry_ = world().instantiate(*content::templatesListTemplate()).getComponent<TemplatesList>();
    return *registry_;
  }
  engine::World& world() { return runtime_.world(); }

  testing_support::TestRuntime runtime_;
  const content::RoadData road_ = content::loadRoadData();

 private:
  TemplatesList* registry_ = nullptr;
};

// Null when the object has no box, so the tests assert on the result before reading its bounds.
engine::BoxCollider* boxOf(engine::GameObject& object) { return object.getComponent<engine::BoxCollider>(); }

TEST_F(WorldTemplatesTest, EveryRoadTypeHasPiecesWithTheirPartsInPlace) {
  const float w = road_.roadWidth;
  const float l = road_.pieceLength;
  for (const auto& [type, name] : content::roadTypeNames()) {
    const std::vector<engine::TemplatePtr>& pieces = *registry().roadArray(type);
    ASSERT_GE(pieces.size(), 1u) << name;
    for (const engine::TemplatePtr& recipe : pieces) {
      SCOPED_TRACE(recipe->name);
      // Placed at z = 1000 so that a limit left at a fixed world position, instead of moving with
      // its piece, is caught.
      engine::GameObject& piece = world().instantiate(*recipe, {0, 0, 1000});
      EXPECT_EQ(piece.tag(), "Road");

      RoadDestroyer* destroyer = piece.getComponent<RoadDestroyer>();
      ASSERT_TRUE(destroyer && destroyer->_limit);
      EXPECT_FLOAT_EQ(destroyer->_limit->transform().position().z, 1000 + l);

      RoadSpawner* spawner = piece.getComponentInChildren<RoadSpawner>();
      ASSERT_NE(spawner, nullptr);
      engine::Transform* front = spawner->transform().find("FrontLimit");
      ASSERT_NE(front, nullptr);
      EXPECT_FLOAT_EQ(front->position().z, 1000 + l);
      engine::BoxCollider* volume = boxOf(spawner->gameObject());
      ASSERT_TRUE(volume && volume->isTrigger());
      const auto trigger = volume->bounds();
      // The trigger has to span the road to within 0.5 at each side and the full length to within
      // 0.01. A gap would let a car pass without setting it off.
      EXPECT_LE(trigger.min.x, 0.5f);
      EXPECT_GE(trigger.max.x, w - 0.5f);
      EXPECT_LE(trigger.min.z, 1000.01f);
      EXPECT_GE(trigger.max.z, 1000 + l - 0.01f);

      engine::Transform* ground = piece.transform().find("Ground");
      ASSERT_TRUE(ground && boxOf(ground->gameObject()));
      const auto floor = boxOf(ground->gameObject())->bounds();
      // The surface sits at y = 0 and reaches past the road on both sides, so a car leaving the
      // lanes still has ground below it.
      EXPECT_NEAR(floor.max.y, 0, 1e-4f);
      EXPECT_LT(floor.min.x, 0);
      EXPECT_GT(floor.max.x, w);

      // The race opponent's slanting rays at 0.5 above the road must meet both edges.
      for (const char* edgeName : {"RoadEdgeLeft", "RoadEdgeRight"}) {
        engine::Transform* edge = piece.transform().find(edgeName);
        ASSERT_TRUE(edge && boxOf(edge->gameObject())) << edgeName;
        EXPECT_EQ(edge->gameObject().tag(), "Road");
        const auto bounds = boxOf(edge->gameObject())->bounds();
        // The whole box must lie outside the road, from 0 to w, on either side. A box that even
        // touches the border fails.
        EXPECT_TRUE(bounds.max.x < 0 || bounds.min.x > w) << edgeName;
        EXPECT_GT(bounds.max.y, 0.5f);
      }
      EXPECT_GT(piece.transform().find("Scenery")->childCount(), 0u);
      // Removed before the next recipe is placed, as all of them are put at the same spot.
      world().destroy(piece);
    }
  }
}

TEST_F(WorldTemplatesTest, RegistryHoldsTheEffectsAndTheCow) {
  TemplatesList& list = registry();
  for (const engine::TemplatePtr& recipe : {list.getSpark(), list.getCarFlames(), list.getCarNitroFlames()}) {
    ASSERT_TRUE(recipe);
    engine::GameObject& effect = world().instantiate(*recipe);
    EXPECT_NE(effect.getComponent<ParticleDestroyer>(), nullptr) << recipe->name;
    EXPECT_NE(effect.getComponentInChildren<engine::ParticleSystem>(), nullptr) << recipe->name;
  }
  ASSERT_TRUE(list.getRain());
  EXPECT_FALSE(world().instantiate(*list.getSkidMark()).activeSelf());  // the car shows it while skidding

  ASSERT_TRUE(list.getCow());
  engine::GameObject& cow = world().instantiate(*list.getCow(), {0, 0, 1000});
  EXPECT_EQ(cow.tag(), "cow");
  ASSERT_NE(cow.getComponent<CowController>(), nullptr);
  // The controller must point at the Animator on this very cow, not at one belonging to another
  // object.
  EXPECT_EQ(cow.getComponent<CowController>()->_animator.get(), cow.getComponent<engine::Animator>());
  ASSERT_NE(boxOf(cow), nullptr);
  EXPECT_FALSE(boxOf(cow)->isTrigger());
}

TEST_F(WorldTemplatesTest, RunWorldByDayAndByNight) {
  const content::CameraData cameraData = content::loadCameraData();
  // Both passes run in one world, so the clear at the end of the loop is needed: otherwise the
  // searches by name at night could find objects left from the day.
  for (bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    const content::RunWorld built = content::buildRunWorld(night);
    ASSERT_TRUE(built.camera && built.checkpoint);
    EXPECT_EQ(&built.camera->gameObject(), world().find("Main Camera"));
    EXPECT_FLOAT_EQ(built.camera->getComponent<engine::Camera>()->fieldOfView, cameraData.fieldOfView);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(built.camera->Camaras[i].Altura, cameraData.presets[i].Altura);

    // Halfway across the road: with the shipped width of 20 that is x = 10. The comparison is
    // exact.
    EXPECT_EQ(built.checkpoint->transform().position(), (vec3{road_.roadWidth / 2, 0, 8000}));
    EXPECT_TRUE(built.checkpoint->_texto && built.checkpoint->_cuadros);
    ASSERT_NE(boxOf(built.checkpoint->gameObject()), nullptr);
    EXPECT_TRUE(boxOf(built.checkpoint->gameObject())->isTrigger());

    engine::GameObject* lights = world().find("RoadLights");
    // The lights must exist at night and must be absent by day; either mismatch fails.
    EXPECT_EQ(lights != nullptr, night);
    if (lights) {
      EXPECT_FLOAT_EQ(lights->getComponent<RoadLightController>()->_desplazamiento, road_.lights._desplazamiento);
    }
    world().clear();
  }
}

// A car-shaped body driven down the streamed road: the trigger of each piece lays the
// next one as the body crosses into it, and pieces far behind go.
TEST_F(WorldTemplatesTest, ABodyDrivingThroughTheTriggersStreamsTheRoad) {
  Configuration::Instance().setGameMode(eGameMode::OneWay);
  Configuration::Instance().setPlayerCarType(ePlayerCarType::CarPontiac);
  registry().PlayerCars = {{ePlayerCarType::CarPontiac, engine::makeTemplate("Car", [](engine::GameObject& car) {
                              car.setTag("PlayerCar");
                              auto& body = car.addComponent<engine::Rigidbody>();
                              body.setUseGravity(false);
                              body.setFreezeRotation(true);
                              auto& box = car.addComponent<engine::BoxCollider>();
                              box.setCenter({0, 0.8f, 0});
                              box.setSize({1.8f, 1.2f, 4.2f});
                            })}};
  Game& game = world().createObject("Game").addComponent<Game>();
  game._modoDebug = true;
  // The first frame has to run before the player car is fetched, because the result is
  // dereferenced at once.
  runtime_.frames(1);
  engine::GameObject& car = *game.getPlayerCar();
  auto* body = car.getComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);

  const auto rootPieces = [&] {
    int count = 0;
    // Edges carry the Road tag too, so only objects without a parent count as pieces.
    for (engine::GameObject* object : world().findAllWithTag("Road")) count += object->transform().parent() ? 0 : 1;
    return count;
  };
  const float l = road_.pieceLength;
  // The frame limit turns a body that gets stuck into a failure at the distance check after the
  // loop, not an endless run.
  for (int frame = 0; frame < 60 * 30 && car.transform().position().z < 6 * l; ++frame) {
    // Set again every frame so that contacts can't slow the body down.
    body->setVelocity({0, 0, 100});
    runtime_.frames(1);
    const float z = car.transform().position().z;
    // The box is 4.2 long and centred on the body, so its front is 2.1 ahead. The front is what
    // enters a trigger first.
    const float nose = z + 2.1f;
    // Near a boundary a piece may appear or go a frame sooner or later than the formula says. At
    // 1/60 second a frame the body moves about 1.7, so skipping 2 on either side covers that.
    const auto nearBoundary = [&](float at) { return std::abs(at - l * std::round(at / l)) < 2; };
    if (nearBoundary(nose) || nearBoundary(z - 200)) continue;
    // With pieces 100 long, a nose at 250 gives 2 + 1 = 3, the third piece.
    const int entered = static_cast<int>(nose / l) + 1;                // pieces the car's nose has driven into
    // With pieces 100 long, z = 350 gives 150 / 100, cut to 1. Before z = 200 the quotient is
    // negative or zero, hence the lower limit of 0.
    const int removed = std::max(0, static_cast<int>((z - 200) / l));  // fronts more than 200 behind
    // One piece always lies ahead of the one entered. For z = 350 and length 100 that is 4 entered
    // + 1 ahead - 1 removed = 4.
    ASSERT_EQ(rootPieces(), entered + 1 - removed) << "at z " << z;
  }
  const float z = car.transform().position().z;
  ASSERT_GE(z, 6 * l);
  float frontmost = 0;  // where the newest piece begins: one ahead of the piece the car is on
  for (engine::GameObject* object : world().findAllWithTag("Road")) {
    if (!object->transform().parent()) frontmost = std::max(frontmost, object->transform().position().z);
  }
  // With pieces 100 long and z = 601, the nose at 603.1 is on the piece starting at 600, so the
  // newest must start at 700.
  EXPECT_FLOAT_EQ(frontmost, std::floor((z + 2.1f) / l + 1) * l);
}

}  // namespace
