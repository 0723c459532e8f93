/*
 * Exercises a trigger volume that lays out pooled traffic when the player enters it and then moves
 * itself further along the road. Tests begin a run with start(); those about spawning then hand a
 * collider straight to the trigger callback, mostly through enter(). No frame passes between that
 * call and the checks, so positions can be compared exactly. The last test instead lets a moving
 * player reach the volume by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/traffic/IACarSpawner.h"
#include "tests/game/traffic/TrafficFixture.h"

namespace {

using traffic_test::TrafficFixture;

class IACarSpawnerTest : public TrafficFixture {
 protected:
  void start(eGameMode mode, bool debug = false, int poolSize = 20) {
    startRun(mode, debug, poolSize);
    engine::GameObject& object = world().createObject("IACarSpawner");
    object.setLayer(engine::kLayerIgnoreRaycast);
    object.transform().setPosition({10, 0, 100});
    auto& volume = object.addComponent<engine::BoxCollider>();
    volume.setIsTrigger(true);
    volume.setSize({20, 4, 2});
    spawner = &object.addComponent<IACarSpawner>();
    // Four cars over 400 units give a spacing of 100. The race pair differs in both numbers, so
    // reading the wrong options shows.
    spawner->TimeModeOptions = {4, 400};
    spawner->RaceModeOptions = {3, 300};
    spawner->m_mask = engine::kDefaultRaycastLayers;
    frames(1);
  }

  void enter(float playerSpeed) {
    // Each call with a positive speed adds another body to the player, so call this once per test.
    if (playerSpeed > 0) {
      auto& body = player().addComponent<engine::Rigidbody>();
      body.setUseGravity(false);
      body.setVelocity({0, 0, playerSpeed});
    }
    spawner->onTriggerEnter(*player().getComponent<engine::Collider>());
  }

  std::vector<IACarController*> activeCars() {
    std::vector<IACarController*> cars;
    // The tag search returns parked cars as well; the active flag picks out those on the road.
    for (engine::GameObject* object : world().findAllWithTag("IACar")) {
      auto* car = object->getComponent<IACarController>();
      if (car && car->getIsActive()) cars.push_back(car);
    }
    // Ordered by z, index i is the i-th spot along the road.
    std::sort(cars.begin(), cars.end(),
              [](auto* a, auto* b) { return a->transform().position().z < b->transform().position().z; });
    return cars;
  }

  float spawnerZ() { return spawner->transform().position().z; }

  IACarSpawner* spawner = nullptr;
};

TEST_F(IACarSpawnerTest, BatchesGrowByOneCarEveryFiveThousandUnits) {
  start(eGameMode::TwoWay);
  // The size is the base of 4 plus one per full 5000 of z: 4999 still gives 4, 5000 gives 5 and
  // 10000 gives 6.
  for (const auto& [z, count] :
       std::vector<std::pair<float, int>>{{100, 4}, {4999, 4}, {5000, 5}, {9999, 5}, {10000, 6}}) {
    spawner->transform().setPosition({10, 0, z});
    EXPECT_EQ(spawner->batchSize(), count) << z;
  }
}

TEST_F(IACarSpawnerTest, RaceBatchesKeepTheirSizeAndUseTheRaceOptions) {
  start(eGameMode::Race);
  // Growth by distance would add four cars at 20000, so a result of 3 shows that race mode has
  // none.
  spawner->transform().setPosition({10, 0, 20000});
  EXPECT_EQ(spawner->batchSize(), 3);
  EXPECT_EQ(spawner->modeOptions().LargoRoad, 300);
}

TEST_F(IACarSpawnerTest, AFastPlayerGetsABatchSpreadFrom120AheadAndTheVolumeLeapsItsLength) {
  start(eGameMode::OneWay);
  placePlayer(10, 100);
  enter(50);
  const std::vector<IACarController*> cars = activeCars();
  ASSERT_EQ(cars.size(), 4u);
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const engine::vec3 p = cars[i]->transform().position();
    // The first spot is the player's 100 plus 120, and the others follow every 400 / 4 = 100: 220,
    // 320, 420, 520.
    EXPECT_FLOAT_EQ(p.z, 220 + 100.0f * i);
    EXPECT_FLOAT_EQ(p.y, 0.2f);
    const int lane = cars[i]->getNumeroCarril();
    ASSERT_GE(lane, 1);
    ASSERT_LE(lane, 4);
    // Lanes are 5 wide and numbered from 1, so the centres run from 2.5 for lane 1 to 17.5 for
    // lane 4.
    EXPECT_FLOAT_EQ(p.x, 5.0f * lane - 2.5f);
    EXPECT_GT(cars[i]->getTargetVelocity(), 0);
    EXPECT_EQ(cars[i]->getCambioCarrilAutomatico(), i == 1);
  }
  // From 100 the volume moves on by the 400 of road it has just filled.
  EXPECT_FLOAT_EQ(spawnerZ(), 500);
}

TEST_F(IACarSpawnerTest, ASlowPlayerGetsOneCarJustBehindAndMeetsTheVolumeTwentyOn) {
  start(eGameMode::OneWay);
  placePlayer(10, 100);
  enter(34.9f);
  const std::vector<IACarController*> cars = activeCars();
  ASSERT_EQ(cars.size(), 1u);
  // Player and volume both stand at 100, so the car is 15 behind and the volume moves only 20.
  EXPECT_FLOAT_EQ(cars[0]->transform().position().z, 85);
  EXPECT_FALSE(cars[0]->getCambioCarrilAutomatico());
  EXPECT_FLOAT_EQ(spawnerZ(), 120);
}

TEST_F(IACarSpawnerTest, ABlockedSpotIsSkippedAndItsCarStaysParked) {
  start(eGameMode::OneWay);
  placePlayer(10, 100);
  // Across the road 45 past the second spot (z 320): within its 52 of clearance, not the third's.
  obstacle("Wreck", "Untagged", {10, 0.5f, 365}).getComponent<engine::BoxCollider>()->setSize({20, 1.5f, 4});
  // The wreck spans z 363 to 367: 43 past the spot at 320, but 53 short of the one at 420.
  enter(50);
  std::vector<float> zs;
  for (IACarController* car : activeCars()) zs.push_back(car->transform().position().z);
  EXPECT_EQ(zs, (std::vector<float>{220, 420, 520}));
}

TEST_F(IACarSpawnerTest, AnExhaustedPoolPlacesWhatItHas) {
  start(eGameMode::OneWay, false, /*poolSize=*/2);
  placePlayer(10, 100);
  enter(50);
  EXPECT_EQ(activeCars().size(), 2u);
  EXPECT_EQ(game->getIACarsActive(), 2);
}

TEST_F(IACarSpawnerTest, NothingSpawnsInDebugRuns) {
  start(eGameMode::OneWay, /*debug=*/true);
  placePlayer(10, 100);
  enter(50);
  EXPECT_TRUE(activeCars().empty());
  EXPECT_FLOAT_EQ(spawnerZ(), 100);
}

TEST_F(IACarSpawnerTest, IgnoresWhatIsNotThePlayer) {
  start(eGameMode::OneWay);
  // It carries the traffic tag but no IACarController, so activeCars() would not count it.
  engine::GameObject& other = obstacle("Other", "IACar", {10, 0.5f, 100});
  spawner->onTriggerEnter(*other.getComponent<engine::Collider>());
  EXPECT_TRUE(activeCars().empty());
  EXPECT_FLOAT_EQ(spawnerZ(), 100);
}

TEST_F(IACarSpawnerTest, ThePlayerDrivingIntoTheVolumeLaysTrafficAhead) {
  start(eGameMode::TwoWay);
  placePlayer(10, 60);
  auto& body = player().addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  body.setVelocity({0, 0, 60});
  // The player's front starts at 62 and meets the volume's near face at 99 after about 0.6 s. It
  // ends near 120, far short of the moved volume, so only one batch is laid.
  seconds(1);
  EXPECT_EQ(activeCars().size(), 4u);
  EXPECT_FLOAT_EQ(spawnerZ(), 500);
}

}  // namespace
