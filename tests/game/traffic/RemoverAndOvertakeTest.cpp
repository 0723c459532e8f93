/*
 * Checks the two trigger volumes that deal with cars the player has left behind: one parks or
 * removes them, the other counts overtakes. volume() builds either kind, free in the world or hung
 * on the player. The table-like tests call the trigger handlers directly, so no frame passes
 * between setup and result. The remaining ones run frames and let moving cars cross the volumes,
 * with fastFor() holding the player's speed reading up meanwhile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "game/traffic/IACarDelete.h"
#include "game/traffic/OvertakeCollider.h"
#include "game/vehicles/CarController.h"
#include "tests/game/traffic/TrafficFixture.h"

namespace {

using traffic_test::TrafficFixture;

class RemoverAndOvertakeTest : public TrafficFixture {
 protected:
  void SetUp() override {
    startRun(eGameMode::OneWay, /*debug=*/true, /*poolSize=*/6);
    // The stub player is a tagged box, so the component that carries the speed reading is added
    // here.
    playerCar = &player().addComponent<CarController>();
  }

  // Without a parent the local position is the world position. The layer keeps the volume out of
  // the default raycast layers.
  template <class T>
  T& volume(const std::string& name, engine::Transform* parent, const engine::vec3& local, const engine::vec3& size) {
    engine::GameObject& object = world().createObject(name, parent);
    object.setLayer(engine::kLayerIgnoreRaycast);
    object.transform().setLocalPosition(local);
    auto& box = object.addComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize(size);
    return object.addComponent<T>();
  }

  engine::Collider& colliderOf(engine::GameObject& object) { return *object.getComponent<engine::Collider>(); }

  // The player's car held at 150 KPH (it reads its speed from a body it does not have).
  void fastFor(float s) {
    // The reading is written again before each frame, since one write would not last beyond the
    // component's next update. At 60 frames a second, 4 seconds make 240 rounds.
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      playerCar->speedometer.KPH = 150;
      frames(1);
    }
  }

  CarController* playerCar = nullptr;
};

TEST_F(RemoverAndOvertakeTest, TheRemoverParksActiveTrafficAndRemovesCrossTraffic) {
  auto& remover = volume<IACarDelete>("IACarDelete", nullptr, {10, 0, -30}, {120, 6, 10});
  IACarController& active = drive(2, 300);
  // Taken from the pool but never set active, so the remover meets a traffic car that is already
  // parked.
  IACarController& parked = *game->getIACar()->getComponent<IACarController>();
  parked.transform().setPosition({0, 0, 0});
  engine::GameObject& cross = obstacle("Transversal Car", "Untagged", {0, 0.5f, -30});
  // A Ref turns empty when its object is destroyed, so it can be tested after the removal, where
  // the plain reference could not be used any more.
  engine::Ref<engine::GameObject> crossRef = &cross;
  engine::GameObject& scenery = obstacle("Tree", "Untagged", {30, 0.5f, -30});
  engine::Ref<engine::GameObject> sceneryRef = &scenery;

  remover.onTriggerEnter(colliderOf(active.gameObject()));
  remover.onTriggerEnter(colliderOf(parked.gameObject()));
  remover.onTriggerEnter(colliderOf(cross));
  remover.onTriggerEnter(colliderOf(scenery));
  EXPECT_FALSE(active.getIsActive());
  EXPECT_EQ(active.transform().position(), (engine::vec3{0, 0, 0}));
  EXPECT_FALSE(parked.getIsActive());
  EXPECT_FALSE(crossRef);
  EXPECT_TRUE(sceneryRef);
}

TEST_F(RemoverAndOvertakeTest, TheRemoverBehindThePlayerStaysAlignedAndCatchesCarsFallingBehind) {
  placePlayer(2.5f, 0);  // clear of the traffic car's side sensors
  auto& remover = volume<IACarDelete>("IACarDelete", &player().transform(), {0, 0, -35}, {120, 6, 10});
  // As a child of the player the volume would turn by these 30 degrees too; the check after one
  // frame expects its yaw back at 0.
  player().transform().setRotation(engine::quatFromEuler({0, 30, 0}));
  IACarController& car = drive(3, -10);
  car.setTargetVelocity(-30);  // falls back past the player at once
  frames(1);
  EXPECT_NEAR(remover.transform().eulerAngles().y, 0, 1e-3f);
  seconds(3);
  EXPECT_FALSE(car.getIsActive());
}

// One row of the overtake table: the situation in which a car leaves the volume, and whether the
// run's count must go up by one.
struct OvertakeCase {
  const char* what;
  bool onPlayer;    // the volume's parent is the player's car
  const char* tag;  // of the car that leaves
  bool crashed;
  float kph;  // the run's minimum is 100
  bool counts;
};

TEST_F(RemoverAndOvertakeTest, AnOvertakeCountsForSoundTrafficLeftAboveTheMinimumSpeed) {
  // The minimum itself does not count: 100.5 scores and 100 does not. The last three rows are fast
  // enough and fail for another reason, one at a time.
  const std::vector<OvertakeCase> cases = {
      {"fast past a traffic car", true, "IACar", false, 150, true},
      {"just above the minimum", true, "IACar", false, 100.5f, true},
      {"at the minimum", true, "IACar", false, 100, false},
      {"below it", true, "IACar", false, 60, false},
      {"past a crashed car", true, "IACar", true, 150, false},
      {"past something else", true, "cow", false, 150, false},
      {"a volume not on the player's car", false, "IACar", false, 150, false},
  };
  engine::GameObject& elsewhere = world().createObject("Elsewhere");
  for (const OvertakeCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto& overtake = volume<OvertakeCollider>("Overtake", c.onPlayer ? &player().transform() : &elsewhere.transform(),
                                              {0, 0, 0}, {24, 4, 10});
    engine::GameObject* leaving = nullptr;
    // Made a std::string so that the text is compared, not the two pointers.
    if (std::string(c.tag) == "IACar") {
      IACarController& car = drive(1, 0);
      if (c.crashed) car.setCollision();
      leaving = &car.gameObject();
    } else {
      leaving = &obstacle("Thing", c.tag, {0, 0.5f, 0});
    }
    // Set right before the handler call with no frame in between, so the component cannot
    // overwrite it.
    playerCar->speedometer.KPH = c.kph;
    // The count runs on through all rows, so each row looks at the difference.
    const int before = game->getOverTakes();
    overtake.onTriggerExit(colliderOf(*leaving));
    EXPECT_EQ(game->getOverTakes() - before, c.counts ? 1 : 0);
    world().destroy(overtake.gameObject());
    // Parking puts the car back at the pool's disposal for later rows. The cow has no
    // IACarController and is passed over.
    if (auto* car = leaving->getComponent<IACarController>()) car->setIsActive(false);
  }
}

TEST_F(RemoverAndOvertakeTest, ACarPassedBesideThePlayerIsOneOvertakeWhicheverWayItLeaves) {
  placePlayer(10, 100);  // away from the parked cars at the origin
  volume<OvertakeCollider>("Overtake", &player().transform(), {0, 0, 0}, {24, 4, 10});
  // The volume spans x -2 to 22 and z 95 to 105, so it covers lane 4 at 17.5 as well as lane 1 at
  // 2.5. This car comes from 20 ahead and leaves at the rear; the next one comes from 20 behind
  // and leaves at the front.
  IACarController& ahead = drive(4, 120);
  ahead.setTargetVelocity(-20);
  fastFor(4);
  EXPECT_EQ(game->getOverTakes(), 1);
  IACarController& behind = drive(1, 80);
  behind.setTargetVelocity(40);
  fastFor(4);
  EXPECT_EQ(game->getOverTakes(), 2);
}

}  // namespace
