/*
 * Gives the traffic tests a small run to work in: a stub traffic car, a registry holding it and a
 * player car, and a Game taken through its countdown. A test calls startRun() first, since the
 * game pointer and the helpers that use it are of no use before that. It then places the player,
 * pooled cars and obstacles, and moves time on with frames() or seconds().
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/sounds/SoundClips.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Configuration.h"
#include "game/run/Game.h"
#include "game/run/ITrafficPool.h"
#include "game/traffic/IACarController.h"
#include "game/traffic/IACarsPool.h"
#include "game/world/TemplatesList.h"
#include "tests/support/TestRuntime.h"

namespace traffic_test {

// Shared with the tests that measure from the front of the car, which lies kCarLength / 2 = 2
// ahead of its centre.
inline constexpr float kCarLength = 4;
inline constexpr float kCarWidth = 2;
inline constexpr float kEngineReach = 100;

// A traffic car kind reduced to what its component uses: box, lamps, engine sound.
inline engine::TemplatePtr stubTrafficCar(const std::string& name) {
  return engine::makeTemplate(name, [](engine::GameObject& root) {
    root.setTag("IACar");
    root.addComponent<engine::BoxCollider>().setSize({kCarWidth, 1.5f, kCarLength});
    auto& sound = root.addComponent<engine::AudioSource>();
    sound.clip = content::sounds::SoundClips::engine();
    sound.loop = true;
    sound.maxDistance = kEngineReach;
    IACarController& car = root.addComponent<IACarController>();
    engine::World& world = root.world();
    // Each pair holds the address of a lamp field and the name of the child object made for it, so
    // one loop fills all four fields.
    for (auto [lamp, lampName] :
         {std::pair{&car._lights.TurnLeft, "TurnLeft"}, std::pair{&car._lights.TurnRight, "TurnRight"},
          std::pair{&car._lights.BrakeLeft, "BrakeLeft"}, std::pair{&car._lights.BrakeRight, "BrakeRight"}}) {
      *lamp = &world.createObject(lampName, &root.transform());
    }
  });
}

// A run reduced to what traffic talks to: the registry with a stub player car and
// traffic kinds, and the run on a road 20 wide with 4 lanes, past its countdown.
class TrafficFixture : public ::testing::Test {
 protected:
  explicit TrafficFixture(std::uint64_t seed = 1) : runtime_(seed) {}
  // The factory is static and would otherwise stay set for tests that run later in the same
  // process.
  ~TrafficFixture() override { ITrafficPool::SetFactory(nullptr); }

  engine::World& world() { return runtime_.world(); }

  void startRun(eGameMode mode, bool debug, int poolSize = 4, bool night = false, int kinds = 1) {
    // Settings, factory and registry are all in place before Game gets its first frame, and so are
    // the Game fields set below.
    Configuration::Instance().setGameMode(mode);
    Configuration::Instance().setNightMode(night);
    Configuration::Instance().setPlayerCarType(ePlayerCarType::CarPontiac);
    ITrafficPool::SetFactory([](int size) { return std::make_unique<IACarsPool>(size); });

    engine::GameObject& registryObject = world().createObject("TemplatesList");
    registryObject.setTag("TemplatesList");
    registry = &registryObject.addComponent<TemplatesList>();
    registry->PlayerCars.push_back(
        {ePlayerCarType::CarPontiac, engine::makeTemplate("Car", [](engine::GameObject& car) {
           car.setTag("PlayerCar");
           car.addComponent<engine::BoxCollider>().setSize({2, 1.5f, 4});
         })});
    for (int k = 0; k < kinds; ++k) registry->IACars.push_back(stubTrafficCar("Kind" + std::to_string(k)));

    engine::GameObject& gameObject = world().createObject("Game");
    game = &gameObject.addComponent<Game>();
    game->_modoDebug = debug;
    game->InitialTime = 1e6f;
    game->MaxIACarPool = poolSize;
    game->MinVelocityOverTake = 100;
    game->IACarHornSound = content::sounds::SoundClips::trafficHorn();
    frames(1);
    // Waits at most 600 frames, ten seconds, so a run that never reaches play fails the assertion
    // below instead of hanging.
    for (int i = 0; i < 600 && game->getGameState() != eGameState::play; ++i) frames(1);
    ASSERT_EQ(game->getGameState(), eGameState::play);
    // Keeps the player far behind the stretches the tests use; a test that needs it near calls
    // placePlayer() afterwards.
    placePlayer(10, -1000);
  }

  void frames(int count) { runtime_.frames(count); }
  // Adding a half rounds to the nearest frame, so a product just under a whole number does not
  // lose one: 0.1 s gives 6 frames.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  engine::GameObject& player() { return *game->getPlayerCar(); }
  void placePlayer(float x, float z) { player().transform().setPosition({x, 0, z}); }

  // A pooled car put on the road as the spawner does it.
  IACarController& drive(int lane, float z, float x = -1) {
    // Comes out of the pool still parked, hence setIsActive() below.
    engine::GameObject* car = game->getIACar();
    EXPECT_NE(car, nullptr);
    IACarController& controller = *car->getComponent<IACarController>();
    // A negative x, the default, means the centre of the lane, for example 12.5 for lane 3.
    car->transform().setPosition({x < 0 ? 5.0f * lane - 2.5f : x, 0.2f, z});
    controller.setIsActive(true);
    controller.setNumeroCarril(lane);
    controller.setVelocity();
    return controller;
  }

  // A still obstacle with a box, tagged and named.
  engine::GameObject& obstacle(const std::string& name, const std::string& tag, const engine::vec3& at) {
    engine::GameObject& object = world().createObject(name);
    object.setTag(tag);
    object.transform().setPosition(at);
    object.addComponent<engine::BoxCollider>().setSize({2, 1.5f, 4});
    return object;
  }

  // An empty reference counts as not shown, and only the lamp's own flag is read, not its
  // parents'.
  static bool shown(const engine::Ref<engine::GameObject>& lamp) { return lamp && lamp->activeSelf(); }

  // Both are set by startRun() and point at components that belong to the world.
  TemplatesList* registry = nullptr;
  Game* game = nullptr;

 private:
  testing_support::TestRuntime runtime_;
};

}  // namespace traffic_test
