#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/common/Configuration.h"
#include "game/run/Game.h"
#include "game/world/CameraController.h"
#include "game/world/RoadDestroyer.h"
#include "game/world/RoadSpawner.h"
#include "game/world/TemplatesList.h"
#include "tests/support/TestRuntime.h"

namespace world_test {

inline constexpr float kPieceLength = 200;

// A bare road piece named after its type: the tag, the spawner with its "FrontLimit"
// and the destroyer with its `_limit`, nothing else.
inline engine::TemplatePtr stubPiece(const std::string& name) {
  return engine::makeTemplate(name, [](engine::GameObject& root) {
    root.setTag("Road");
    engine::World& world = root.world();
    engine::GameObject& limit = world.createObject("Limit", &root.transform());
    limit.transform().setLocalPosition({10, 0, kPieceLength});
    root.addComponent<RoadDestroyer>()._limit = &limit;
    engine::GameObject& spawner = world.createObject("RoadSpawner", &root.transform());
    spawner.addComponent<RoadSpawner>();
    world.createObject("FrontLimit", &spawner.transform()).transform().setLocalPosition({0, 0, kPieceLength});
  });
}

inline std::string typeName(eRoadType type) { return "Road" + std::to_string(static_cast<int>(type)); }

// A run scene reduced to what the world's components talk to: the registry, the
// main camera and the run, started on its first frame.
class RunFixture : public ::testing::Test {
 protected:
  explicit RunFixture(std::uint64_t seed = 1) : runtime_(seed) {}

  engine::World& world() { return runtime_.world(); }

  void startRun(eGameMode mode, bool debug = false) {
    Configuration::Instance().setGameMode(mode);
    Configuration::Instance().setPlayerCarType(ePlayerCarType::CarPontiac);

    engine::GameObject& registryObject = world().createObject("TemplatesList");
    registryObject.setTag("TemplatesList");
    registry = &registryObject.addComponent<TemplatesList>();
    for (int t = 0; t <= static_cast<int>(eRoadType::RoadForest); ++t) roadsOf(static_cast<eRoadType>(t));
    registry->PlayerCars.push_back(
        {ePlayerCarType::CarPontiac,
         engine::makeTemplate("Car", [](engine::GameObject& car) { car.setTag("PlayerCar"); })});

    engine::GameObject& cameraObject = world().createObject("Main Camera");
    cameraObject.addComponent<engine::Camera>();
    camera = &cameraObject.addComponent<CameraController>();
    camera->Camaras = {Camara{3, 10, 8, true}, Camara{5, 18, 12, true}, Camara{9, 24, 16, false}};

    engine::GameObject& gameObject = world().createObject("Game");
    game = &gameObject.addComponent<Game>();
    game->_modoDebug = debug;
    game->InitialTime = 60;
    game->CheckpointTime = 30;
    frames(1);
  }

  // Fills the registry's array of a type with one stub piece.
  void roadsOf(eRoadType type) { arrayOf(type)->assign(1, stubPiece(typeName(type))); }

  std::vector<engine::TemplatePtr>* arrayOf(eRoadType type) { return registry->roadArray(type); }

  void frames(int count) { runtime_.frames(count); }
  void framesOf(double seconds) { runtime_.frames(1, seconds); }
  // Past the countdown, so that scaled time runs at its normal rate.
  void play() {
    for (int i = 0; i < 600 && game->getGameState() != eGameState::play; ++i) frames(1);
    ASSERT_EQ(game->getGameState(), eGameState::play);
  }

  engine::GameObject& car() { return *game->getPlayerCar(); }
  void placeCar(float x, float z) { car().transform().setPosition({x, 0, z}); }

  // The road pieces in play, in the order they were laid.
  std::vector<engine::GameObject*> pieces() {
    std::vector<engine::GameObject*> roots;
    for (engine::GameObject* object : world().findAllWithTag("Road")) {
      if (!object->transform().parent()) roots.push_back(object);
    }
    return roots;
  }
  RoadSpawner& spawnerOf(engine::GameObject& piece) { return *piece.getComponentInChildren<RoadSpawner>(); }

  TemplatesList* registry = nullptr;
  CameraController* camera = nullptr;
  Game* game = nullptr;

 private:
  testing_support::TestRuntime runtime_;
};

}  // namespace world_test
