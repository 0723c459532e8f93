// The fourteen car templates: their parts, and how they drive on a flat road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/vehicles/PlayerCarTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/common/Configuration.h"
#include "game/run/Game.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarDamage.h"
#include "game/vehicles/CarShadowController.h"
#include "tests/support/TestRuntime.h"

namespace {

// Instantiates each car recipe to check its parts, then drives each one alone down a flat strip to
// measure top speed, acceleration, ride height and sideways drift. Every drive builds its own
// runtime, so no physics state passes from one car to the next. Only the previous top speed is
// carried along, which makes the order of the recipes part of what is tested. The part check
// places two copies of a car 20 apart, because sharing a mesh can only be seen between two
// instances.
TEST(PlayerCarTemplates, EveryCarHasItsPartsAndItsOwnBodyMesh) {
  testing_support::TestRuntime t;
  const auto templates = content::playerCarTemplates();
  ASSERT_EQ(templates.size(), 14u);
  for (std::size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(templates[i].car->name);
    EXPECT_EQ(templates[i]._carType, content::carSelectionOrder()[i]);
    auto& first = t.world().instantiate(*templates[i].car, {10, 0.2f, 0});
    auto& second = t.world().instantiate(*templates[i].car, {10, 0.2f, 20});
    t.frames(1);
    EXPECT_EQ(first.tag(), "PlayerCar");
    auto* car = first.getComponent<CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getCarType(), templates[i]._carType);
    EXPECT_NE(first.getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(first.getComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(first.getComponent<engine::AudioSource>(), nullptr);
    EXPECT_EQ(first.getComponentsInChildren<engine::WheelCollider>().size(), 4u);
    for (auto* wheel : {&car->wheelFL, &car->wheelFR, &car->wheelRL, &car->wheelRR}) {
      EXPECT_TRUE(wheel->transform && wheel->collider);
    }
    EXPECT_TRUE(car->_playerCarBody && car->_body);
    EXPECT_GE(car->_pinturas.size(), 3u);
    EXPECT_EQ(car->frontLights.size(), 2u);
    EXPECT_EQ(car->rearLights.size(), 2u);
    auto* damage = first.getComponent<CarDamage>();
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->_Car.get(), car);
    auto* shadow = first.getComponentInChildren<CarShadowController>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->gameObject().tag(), "CarShadow");
    // Dents edit vertices: no two cars may share a body mesh.
    EXPECT_NE(car->_body->mesh, second.getComponent<CarController>()->_body->mesh);
  }
}

// One car on a long flat road in a run that is playing, held at full throttle.
struct Drive {
  float topKph = 0;
  // Stays -1 when the car never reaches 100 KPH, which then fails the lower limit of 2 seconds.
  float secondsTo100 = -1;
  float lowest = 1e9f, highest = -1e9f;  // the car's height over the whole drive
  float drift = 0;                       // the most it strayed sideways from its start
};

// Steps a fresh world frame by frame and keeps running extremes. The registry holds just this one
// recipe, so the selected car type has to be the recipe's own.
Drive driveFlatOut(const TemplatesList::PlayerCarTemplate& recipe) {
  testing_support::TestRuntime t;
  Configuration::Instance().setPlayerCarType(recipe._carType);
  auto& world = t.world();
  auto& ground = world.createObject("Ground");
  // The box is 1 thick and centred at -0.5, so its top lies at y = 0. It is 40000 long and centred
  // at 20000, so it runs from z = 0 forward.
  ground.transform().setPosition({10, -0.5f, 20000});
  ground.addComponent<engine::BoxCollider>().setSize({400, 1, 40000});
  auto& registryHolder = world.createObject("TemplatesList");
  registryHolder.setTag("TemplatesList");
  registryHolder.addComponent<TemplatesList>().PlayerCars = {recipe};
  auto& game = world.createObject("Game").addComponent<Game>();
  game.InitialTime = 100000;
  t.frames(1);
  game.setGameState(eGameState::play);
  auto* car = game.getPlayerCar()->getComponent<CarController>();
  // Drops any speed gained during set-up, so that each drive is measured from the same state.
  car->getComponent<engine::Rigidbody>()->setVelocity({0, 0, 0});

  Drive drive;
  const float dt = 1.0f / 60;
  float sinceFaster = 0;
  // Ends after 5 seconds without a new top speed, or after 7200 frames, which is 120 seconds.
  for (int frame = 0; frame < 120 * 60 && sinceFaster < 5; ++frame) {
    car->getInputer().SetAxis(1, 0);
    t.frames(1);
    const float kph = car->speedometer.KPH;
    const engine::vec3 at = car->transform().position();
    drive.lowest = std::min(drive.lowest, at.y);
    drive.highest = std::max(drive.highest, at.y);
    // Measured from x = 10, which is also the centre line of the ground box.
    drive.drift = std::max(drive.drift, std::fabs(at.x - 10));
    // Only the first crossing is kept. One is added because the frame has already run: index 179
    // gives 180 / 60 = 3 seconds.
    if (drive.secondsTo100 < 0 && kph >= 100) drive.secondsTo100 = (frame + 1) * dt;
    // A gain must exceed 0.1 over the stored top, or tiny wobbles would keep the drive going. With
    // 180 stored, 180.05 leaves the clock running and 180.2 resets it.
    if (kph > drive.topKph + 0.1f) {
      drive.topKph = kph;
      sinceFaster = 0;
    } else {
      sinceFaster += dt;
    }
  }
  return drive;
}

TEST(PlayerCarTemplates, TopSpeedsRiseThroughTheSelectionFrom180To350AndEveryCarIsQuick) {
  const auto templates = content::playerCarTemplates();
  float previousTop = 0;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(templates[i].car->name);
    const Drive drive = driveFlatOut(templates[i]);
    std::printf("%-14s top %6.1f KPH, 10-100 KPH in %.2f s, height %.3f..%.3f\n", templates[i].car->name.c_str(),
                drive.topKph, drive.secondsTo100, drive.lowest, drive.highest);
    // Strictly greater: two neighbouring cars with equal top speeds fail.
    EXPECT_GT(drive.topKph, previousTop);
    previousTop = drive.topKph;
    EXPECT_GE(drive.secondsTo100, 2);
    EXPECT_LE(drive.secondsTo100, 6);
    EXPECT_GE(drive.lowest, 0);
    EXPECT_LE(drive.highest, 0.5f);
    EXPECT_LT(drive.drift, 0.5f);  // straight ahead without steering
    // Only the two ends are pinned to a figure, 170 to 190 and 335 to 365; the cars between them
    // just have to keep rising.
    if (i == 0) {
      EXPECT_NEAR(drive.topKph, 180, 10);
    }
    if (i + 1 == templates.size()) {
      EXPECT_NEAR(drive.topKph, 350, 15);
    }
  }
}

}  // namespace
