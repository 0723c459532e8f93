/*
 * Builds a small drivable scene for tests of the player's car. carTemplate() describes the car,
 * and the CarRun constructor fills a TestRuntime world, runs one frame and switches the Game to
 * play. The car is not placed directly: the registry holds its template, the configuration names
 * the same type, and CarRun fetches the finished car from the Game. Tests then steer with drive(),
 * add obstacles and read back the position or the sparks. The configuration is shared by the whole
 * process, so each CarRun sets it again before it builds anything.
 */
#pragma once

// A run with nothing in it but flat ground, the template registry and the "Game",
// and a small car built the way the car templates are, for the car's tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderers.h"
#include "game/common/Configuration.h"
#include "game/market/Store.h"
#include "game/run/Game.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/ITrafficCarContact.h"
#include "game/world/TemplatesList.h"
#include "tests/support/TestRuntime.h"

namespace car_test {

using engine::vec3;

// One constant keeps the configuration, the registry entry, the car and the store's upgrades on
// the same type.
constexpr ePlayerCarType kCarType = ePlayerCarType::CarShelby;

// Two 0.5-unit cubes make a mesh that is dense enough to show where it was pushed.
inline engine::MeshPtr cubeMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  // Gives 2 x 2 x 2 = 8 vertices, at x -0.5 and 0.5, y 0.4 and 0.9 after the lift, and z -1 and 1.
  // No triangles are set, since only the vertex positions matter here.
  for (float x : {-0.5f, 0.5f})
    for (float y : {0.0f, 0.5f})
      for (float z : {-1.0f, 1.0f}) mesh->vertices.push_back({x, y + 0.4f, z});
  return mesh;
}

inline engine::TemplatePtr carTemplate() {
  return engine::makeTemplate("TestCar", [](engine::GameObject& root) {
    auto& world = root.world();
    root.setTag("PlayerCar");
    auto& box = root.addComponent<engine::BoxCollider>();
    // With a height of 1.2 the box spans y 0.2 to 1.4, so its underside stays clear of flat ground
    // and the wheels carry the car.
    box.setCenter({0, 0.8f, 0});
    box.setSize({2, 1.2f, 4});
    root.addComponent<engine::Rigidbody>().setMass(1200);
    root.addComponent<engine::AudioSource>();
    auto& car = root.addComponent<CarController>();
    car._carType = kCarType;
    car.engine.gearRatios = {6, 4, 3, 2.2f};
    car.engine._force = 2000;
    car.engine._maxRPM = 6000;
    car.engine.minRPM = 2500;
    car.breakSystem._breakForce = 30;
    car.handling._handlingForce = 20;

    // One row per wheel, with a pointer to the controller's member it fills, so that all four
    // corners go through the same loop body.
    struct Corner {
      const char* name;
      vec3 at;
      bool front, left;
      CarController::Wheel* wheel;
    };
    const Corner corners[] = {{"FL", {-0.9f, 0.45f, 1.4f}, true, true, &car.wheelFL},
                              {"FR", {0.9f, 0.45f, 1.4f}, true, false, &car.wheelFR},
                              {"RL", {-0.9f, 0.45f, -1.4f}, false, true, &car.wheelRL},
                              {"RR", {0.9f, 0.45f, -1.4f}, false, false, &car.wheelRR}};
    for (const Corner& corner : corners) {
      // Each corner gets two sibling objects at the same place, one for the collider and one to be
      // seen. Moving or turning the visible wheel therefore leaves the collider where it is.
      auto& holder = world.createObject(std::string("WheelCollider") + corner.name, &root.transform());
      holder.transform().setLocalPosition(corner.at);
      auto& collider = holder.addComponent<engine::WheelCollider>();
      // A centre at 0.45 less the radius of 0.35 puts the wheel's underside 0.1 above the car's
      // origin, which is within the suspension distance of 0.2.
      collider.setRadius(0.35f);
      collider.setSuspensionDistance(0.2f);
      collider.setForwardFriction({3, 1});
      collider.setSidewaysFriction({0.3f, 1});
      auto& visible = world.createObject(std::string("Wheel") + corner.name, &root.transform());
      visible.transform().setLocalPosition(corner.at);
      corner.wheel->transform = visible;
      corner.wheel->collider = collider;
      corner.wheel->isFront = corner.front;
      corner.wheel->isLeft = corner.left;
    }

    auto& body = world.createObject("Body", &root.transform());
    auto& renderer = body.addComponent<engine::MeshRenderer>();
    // The mesh is made inside the builder, so a car that dents its vertices does not change those
    // of a car built by another run of it.
    renderer.mesh = cubeMesh();
    car._playerCarBody = body;
    car._body = renderer;
    for (const vec3& colour : {vec3{1, 0, 0}, vec3{0, 0, 1}, vec3{0, 1, 0}}) {
      car._pinturas.push_back(engine::makeMaterial({colour, 1}));
    }
    // Yellow is none of the three paints above, so a test can tell which material the body wears.
    car._pinturaIACarRace = engine::makeMaterial({1, 1, 0, 1});
    for (float side : {-1.0f, 1.0f}) {
      auto& rear = world.createObject("RearLight", &root.transform());
      car.rearLights.emplace_back(&rear.addComponent<engine::Light>());
      auto& front = world.createObject("HeadLight", &root.transform());
      front.transform().setLocalPosition({side * 0.6f, 0.7f, 2});
      car.frontLights.emplace_back(&front.addComponent<engine::Light>());
    }
  });
}

// Stands in for a traffic car: records what the player's car asks of it, and turns
// into a heavy body when stopped, as traffic does.
class FakeTraffic : public engine::Component, public ITrafficCarContact {
 public:
  void darLugar() override { ++gaveWay; }
  bool getCollision() const override { return collided; }
  // `collided` only latches while `stops` counts the calls, so a car that is stopped twice shows
  // as 2.
  void setCollision() override {
    collided = true;
    ++stops;
    gameObject().addComponent<engine::Rigidbody>().setMass(5000);
  }
  bool getPlayerCarCollision() const override { return playerCollided; }
  void setPlayerCarCollision() override { playerCollided = true; }

  int gaveWay = 0;
  int stops = 0;
  bool collided = false;
  bool playerCollided = false;
};

// The run around the car: ground, registry and "Game" in the play state.
class CarRun {
 public:
  // `upgrades`: the levels the store holds for this car; no store without any.
  explicit CarRun(bool night = false, std::vector<std::pair<eUpgradeType, int>> upgrades = {}) {
    // Set before any object exists, so that components reading the configuration as they start see
    // this run's values.
    Configuration::Instance().setPlayerCarType(kCarType);
    Configuration::Instance().setNightMode(night);
    auto& world = t.world();
    // The store goes in ahead of the Game, so its levels are in place before the Game is there to
    // provide a car. The builder holds its own copy of the list.
    if (!upgrades.empty()) {
      world.instantiate(*engine::makeTemplate("Store", [upgrades](engine::GameObject& root) {
        auto& store = root.addComponent<Market::Store>();
        for (const auto& [type, level] : upgrades) {
          store.m_upgrades.push_back(std::make_unique<Market::TicketCarUpgrade>(kCarType, type, level));
        }
      }));
    }
    auto& ground = world.createObject("Ground");
    // The box is 1 high and centred at -0.5, so the road surface lies at y 0. It reaches from x
    // -190 to 210 and from z -500 to 1500.
    ground.transform().setPosition({10, -0.5f, 500});
    ground.addComponent<engine::BoxCollider>().setSize({400, 1, 2000});

    auto& registryHolder = world.createObject("TemplatesList");
    registryHolder.setTag("TemplatesList");
    auto& registry = registryHolder.addComponent<TemplatesList>();
    registry.PlayerCars = {{kCarType, carTemplate()}};
    // Both effects are bare named objects; the name is all that sparks() needs to count them.
    registry.Spark = engine::makeTemplate("Spark", nullptr);
    registry.SkidMark = engine::makeTemplate("SkidMark", nullptr);

    auto& gameHolder = world.createObject("Game");
    gameHolder.addComponent<engine::AudioSource>();
    game = &gameHolder.addComponent<Game>();
    // These fields are filled after the component is added but before the first frame runs.
    game->InitialTime = 10000;
    game->_crashSounds = {std::make_shared<engine::AudioClip>()};
    // The order matters: the frame lets the Game start, the state is then set straight to play,
    // and only after that are the car and its body looked up.
    t.frames(1);
    game->setGameState(eGameState::play);
    car = game->getPlayerCar()->getComponent<CarController>();
    body = car->getComponent<engine::Rigidbody>();
  }

  // A script-moved box on the road.
  engine::GameObject& obstacle(const std::string& name, const std::string& tag, const vec3& at,
                               const vec3& size = {2, 1.2f, 4}) {
    auto& object = t.world().createObject(name);
    object.setTag(tag);
    object.transform().setPosition(at);
    auto& box = object.addComponent<engine::BoxCollider>();
    // The box starts 0.2 above `at`, whatever its height. The default height of 1.2 puts the
    // centre at 0.8, the same as the car's own box, so the two meet squarely.
    box.setCenter({0, size.y * 0.5f + 0.2f, 0});
    box.setSize(size);
    return object;
  }

  vec3 position() const { return car->transform().position(); }
  int sparks() const {
    int count = 0;
    // Adds 1 for each direct child with that name; deeper descendants are not searched.
    for (engine::Transform* child : car->transform().children()) count += child->gameObject().name() == "Spark";
    return count;
  }
  // One frame with this input, as the driving input writes it.
  void drive(float vertical, float horizontal = 0, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The axes are written again before each frame, so the input holds for the whole stretch
      // even if something clears it in between.
      car->getInputer().SetAxis(vertical, horizontal);
      t.frames(1);
    }
  }

  // Owns the world that the pointers below look into. They own nothing and must not be used once
  // this CarRun is gone.
  testing_support::TestRuntime t;
  Game* game = nullptr;
  CarController* car = nullptr;
  engine::Rigidbody* body = nullptr;
};

}  // namespace car_test
