/*
 * Covers traffic sensing at two levels. The RoadUsers tests put plain boxes in an empty world and
 * ask whether one of given kinds and layers lies near a region, leaving out the asker and its
 * parts. The TrafficSensorsTest cases put a standing car on the road of a run and ask its
 * detectCows() and detectForwardCars() about things placed at measured offsets. Both depend on
 * positions being read when the question is asked, since objects are often moved with no frame in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/traffic/RoadUsers.h"
#include "game/world/CowController.h"
#include "tests/game/traffic/TrafficFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

using traffic_test::TrafficFixture;

// A unit box, so its near face lies half a unit before the given z. The tag sets its kind, except
// for cross traffic, which is known by its name.
engine::GameObject& box(engine::World& world, const std::string& name, const std::string& tag, const engine::vec3& at,
                        engine::Transform* parent = nullptr) {
  engine::GameObject& object = world.createObject(name, parent);
  object.setTag(tag);
  object.transform().setPosition(at);
  object.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
  return object;
}

TEST(RoadUsers, TellWhatIsNearARegionByKindLayerAndOwner) {
  testing_support::TestRuntime t;
  engine::World& world = t.world();
  engine::GameObject& car = box(world, "Car", "IACar", {0, 0, 0});
  box(world, "Mirror", "IACar", {0, 0, 10}, &car.transform());  // part of the car
  box(world, "Cow", "cow", {0, 0, 20});
  box(world, "Player", "PlayerCar", {0, 0, 30});
  box(world, "Transversal Car", "Untagged", {0, 0, 40});
  box(world, "Tree", "Untagged", {0, 0, 50});
  box(world, "Sleeping cow", "cow", {0, 0, 60}).getComponent<engine::BoxCollider>()->setEnabled(false);
  box(world, "Hidden cow", "cow", {0, 0, 70}).setLayer(engine::kLayerIgnoreRaycast);
  // Stands in as the asker for most cases. It is no road user and lies far from the row, so
  // leaving it out hides nothing.
  engine::GameObject& other = box(world, "Other", "Untagged", {0, 0, -100});

  struct Case {
    const char* what;
    float z;
    // Kinds and layers are both bit masks, and a user has to match both to be counted.
    std::uint8_t kinds;
    std::uint32_t layers;
    const engine::Transform* self;
    bool near;
  };
  constexpr std::uint8_t kAll =
      RoadUsers::kTrafficCar | RoadUsers::kPlayerCar | RoadUsers::kCow | RoadUsers::kCrossTraffic | RoadUsers::kRaceCar;
  const Case cases[] = {
      {"a cow, asked for", 20, RoadUsers::kCow, engine::kAllLayers, &other.transform(), true},
      {"a cow, asked for the player", 20, RoadUsers::kPlayerCar, engine::kAllLayers, &other.transform(), false},
      {"the player", 30, RoadUsers::kPlayerCar, engine::kAllLayers, &other.transform(), true},
      {"cross traffic by its name", 40, RoadUsers::kCrossTraffic, engine::kAllLayers, &other.transform(), true},
      {"scenery", 50, kAll, engine::kAllLayers, &other.transform(), false},
      {"a disabled collider", 60, kAll, engine::kAllLayers, &other.transform(), false},
      {"a layer not asked for", 70, kAll, engine::kDefaultRaycastLayers, &other.transform(), false},
      {"the same layer asked for", 70, RoadUsers::kCow, engine::kAllLayers, &other.transform(), true},
      {"another car", 0, RoadUsers::kTrafficCar, engine::kAllLayers, &other.transform(), true},
      {"the asking car itself", 0, kAll, engine::kAllLayers, &car.transform(), false},
      {"a part of the asking car", 10, kAll, engine::kAllLayers, &car.transform(), false},
  };
  RoadUsers& users = RoadUsers::current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A ray that ends on the near face still counts it.
    const engine::Bounds region = RoadUsers::alongRay({0, 0, c.z - 5}, {0, 0, 1}, 4.5f);
    EXPECT_EQ(users.anyNear(region, c.kinds, c.layers, *c.self), c.near);
  }
  // The default layer is bit 0; the second bit comes from the hidden cow alone. A kind with nobody
  // in the world gives an empty mask.
  EXPECT_EQ(users.layersOf(RoadUsers::kCow), 1u | (1u << engine::kLayerIgnoreRaycast));
  EXPECT_EQ(users.layersOf(RoadUsers::kRaceCar), 0u);
  // The seven include the mirror and the sleeping cow: a disabled collider stays in the list and
  // is passed over only when a region is asked about.
  EXPECT_EQ(users.users().size(), 7u);  // the cars, the cows, the player and the cross traffic
}

TEST(RoadUsers, AreSeenWhereTheyAreNowAndTakenAnewEachFrame) {
  testing_support::TestRuntime t;
  engine::World& world = t.world();
  engine::GameObject& cow = box(world, "Cow", "cow", {0, 0, 100});
  engine::GameObject& asker = world.createObject("Asker");
  RoadUsers& users = RoadUsers::current();
  // Covers z 0 to 30, so the cow at 100 is out of reach and at 20 it is well inside.
  const engine::Bounds ahead = RoadUsers::alongRay({0, 0, 0}, {0, 0, 1}, 30);
  EXPECT_FALSE(users.anyNear(ahead, RoadUsers::kCow, engine::kAllLayers, asker.transform()));
  cow.transform().setPosition({0, 0, 20});  // walked in during the frame
  EXPECT_TRUE(users.anyNear(ahead, RoadUsers::kCow, engine::kAllLayers, asker.transform()));
  // No frame runs before the next question, so a user destroyed after the list was taken must be
  // dropped at once.
  world.destroy(cow);
  EXPECT_FALSE(users.anyNear(ahead, RoadUsers::kCow, engine::kAllLayers, asker.transform()));

  t.frames(1);
  engine::GameObject& player = box(world, "Player", "PlayerCar", {0, 0, 10});
  // A box created between frames needs this frame to get into the list.
  t.frames(1);
  EXPECT_TRUE(users.anyNear(ahead, RoadUsers::kPlayerCar, engine::kAllLayers, asker.transform()));
  // Its collider goes between two frames, before the object is looked at again.
  t.frames(1);
  // Only the collider goes while the object lives on, so checking that the object still exists
  // would not be enough.
  world.destroy(*player.getComponent<engine::BoxCollider>());
  EXPECT_FALSE(users.anyNear(ahead, RoadUsers::kPlayerCar, engine::kAllLayers, asker.transform()));
}

// The cow itself never moves, so a change of its transform cannot give the reshaping away; the
// collider's own center and size have to be read again. Moved by -80, the box stands at 20, inside
// the ray's 30. Grown to a length of 150, it reaches from 100 back to 25.
TEST(RoadUsers, AColliderReshapedWhereItStandsIsSeenAsItIsOnTheNextFrame) {
  testing_support::TestRuntime t;
  engine::World& world = t.world();
  engine::GameObject& cow = box(world, "Cow", "cow", {0, 0, 100});
  auto& shape = *cow.getComponent<engine::BoxCollider>();
  engine::GameObject& asker = world.createObject("Asker");
  RoadUsers& users = RoadUsers::current();
  const engine::Bounds ahead = RoadUsers::alongRay({0, 0, 0}, {0, 0, 1}, 30);
  struct Case {
    const char* what;
    engine::vec3 center, size;
    bool near;
  };
  const Case cases[] = {
      {"as made, far ahead", {0, 0, 0}, {1, 1, 1}, false},
      {"its box moved back onto the ray", {0, 0, -80}, {1, 1, 1}, true},
      {"its box moved away again", {0, 0, 0}, {1, 1, 1}, false},
      {"its box grown long enough to reach the ray", {0, 0, 0}, {1, 1, 150}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shape.setCenter(c.center);
    shape.setSize(c.size);
    // A new shape is promised only from the next frame on, unlike a new position, which counts at
    // once.
    t.frames(1);
    EXPECT_EQ(users.anyNear(ahead, RoadUsers::kCow, engine::kAllLayers, asker.transform()), c.near);
  }
}

// Users are kept in a ring of cells along the road, so places one ring length apart share a cell.
// Finding a user in the right cell is therefore not enough: its real bounds have to be compared
// too, or the cow one ring ahead would be seen at 20.
TEST(RoadUsers, AreFoundByTheirStretchOfRoadHoweverFarAlongItIs) {
  testing_support::TestRuntime t;
  engine::World& world = t.world();
  engine::GameObject& asker = world.createObject("Asker");
  // One a whole ring of cells ahead shares the cells of the stretch asked about.
  box(world, "Cow", "cow", {0, 0, 20.0f + RoadCells::kCellLength * RoadCells::kCellCount});
  engine::GameObject& train = box(world, "Player", "PlayerCar", {0, 0, 30000});
  // The unit box scaled by 5000 covers z 27500 to 32500. It has to be found at 29000, far from its
  // centre, and not at 20, although it is longer than the whole ring.
  train.transform().setLocalScale({1, 1, 5000});  // longer than the ring
  RoadUsers& users = RoadUsers::current();
  // Looks at the four units around z, for example 18 to 22 for z = 20.
  const auto near = [&](float z, std::uint8_t kinds) {
    return users.anyNear(RoadUsers::alongRay({0, 0, z - 2}, {0, 0, 1}, 4), kinds, engine::kAllLayers,
                         asker.transform());
  };
  EXPECT_FALSE(near(20, RoadUsers::kCow));
  EXPECT_TRUE(near(20.0f + RoadCells::kCellLength * RoadCells::kCellCount, RoadUsers::kCow));
  EXPECT_TRUE(near(29000, RoadUsers::kPlayerCar));
  EXPECT_FALSE(near(20, RoadUsers::kPlayerCar));
}

class TrafficSensorsTest : public TrafficFixture {
 protected:
  void SetUp() override { startRun(eGameMode::OneWay, /*debug=*/true); }

  // A car standing in lane 3 far from the player, so that cows there stand still.
  IACarController& standingCar() {
    IACarController& car = drive(3, 3000);
    car.setTargetVelocity(0);
    // This frame may still move the car a little, so callers read its position only after this
    // returns.
    frames(1);
    return car;
  }
  // Cows walk in from a side drawn when they start: one of each.
  std::vector<CowController*> cowFromEachSide() {
    // Index 0 holds the cow from the right and index 1 the one from the left, and the result keeps
    // that order.
    CowController* sides[2] = {nullptr, nullptr};
    for (int i = 0; i < 20 && !(sides[0] && sides[1]); ++i) {
      engine::GameObject& cow = world().createObject("Cow");
      cow.setTag("cow");
      cow.addComponent<engine::BoxCollider>().setSize({1, 1.5f, 1});
      CowController& controller = cow.addComponent<CowController>();
      // The side is drawn when the cow starts, so it can be read only after a frame.
      frames(1);
      // A reference to the slot itself, so the assignment below fills the array. A second cow for
      // a side already taken is destroyed, and the attempts stop at 20.
      CowController*& side = sides[controller.AIzqCow() ? 1 : 0];
      if (side) {
        world().destroy(cow);
      } else {
        side = &controller;
      }
    }
    EXPECT_TRUE(sides[0] && sides[1]);
    return {sides[0], sides[1]};
  }
};

TEST_F(TrafficSensorsTest, TheFanFromTheFrontSeesOnlyCowsComingFromItsSide) {
  IACarController& car = standingCar();
  const std::vector<CowController*> cows = cowFromEachSide();
  ASSERT_EQ(cows.size(), 2u);
  struct Ray {
    float sideX, length;
    bool fromLeft;  // the cows it counts
  };
  // Positive sideX points right. The two rays on the right count cows that come from the right,
  // and the two on the left those from the left.
  const Ray fan[] = {{1, 15, false}, {0.5f, 30, false}, {-0.5f, 30, true}, {-1, 15, true}};
  const engine::vec3 p = car.transform().position();
  const engine::vec3 front{p.x, 0.5f, p.z + traffic_test::kCarLength / 2};
  for (const Ray& ray : fan) {
    for (CowController* cow : cows) {
      SCOPED_TRACE(std::to_string(ray.sideX) + (cow->AIzqCow() ? " a cow from the left" : " a cow from the right"));
      const engine::vec3 along = glm::normalize(engine::vec3{ray.sideX, 0, 1});
      // Near the end of the ray, clear of the rays straight ahead.
      cow->transform().setPosition(front + along * (ray.length - 1.5f));
      for (CowController* elsewhere : cows) {
        // Sets the other cow more than 60 to the side, beyond the longest ray of 30, so only one
        // cow can decide the answer.
        if (elsewhere != cow) elsewhere->transform().setPosition({-50, 0, p.z});
      }
      // No frame runs after the move, so neither the car nor the cow can leave the measured spot.
      EXPECT_EQ(car.detectCows(), cow->AIzqCow() == ray.fromLeft);
    }
  }
}

TEST_F(TrafficSensorsTest, TheRaysAheadSeeCowsAndThePlayerOnlyWhereEachLooks) {
  IACarController& car = standingCar();
  const engine::vec3 p = car.transform().position();
  struct Case {
    const char* what;
    const char* tag;
    float x;  // from the car's centre
    float dz;
    bool forward, cow;
  };
  // The cow beyond the rays has its near face 34 from the car's centre, 32 from its front. The
  // player counts for detectCows() only on the left-hand ray; between the side rays it counts as a
  // car ahead.
  const Case cases[] = {
      {"a cow ahead", "cow", 0, 20, false, true},
      {"a cow beyond the cow rays", "cow", 0, 34.5f, false, false},
      {"the player on the left-hand ray", "PlayerCar", -1.2f, 20, false, true},
      {"the player between the side rays", "PlayerCar", 0, 20, true, false},
      {"a car ahead", "IACar", 0, 20, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& thing = obstacle("Thing", c.tag, {p.x + c.x, 0.5f, p.z + c.dz});
    // Things straight ahead are 2 wide and span -1 to 1. The one at -1.2 is only 0.4 wide and
    // spans -1.4 to -1, so it stays out of the middle.
    thing.getComponent<engine::BoxCollider>()->setSize({c.x == 0 ? 2.0f : 0.4f, 1.5f, 1});
    frames(1);
    car.transform().setPosition(p);  // where the rays were measured from
    EXPECT_EQ(car.detectForwardCars(), c.forward);
    EXPECT_EQ(car.detectCows(), c.cow);
    // Clears the road, or this thing would still be ahead in the next case.
    world().destroy(thing);
  }
}

TEST_F(TrafficSensorsTest, RoadUsersOnTheTriggersLayerAreStillCounted) {
  IACarController& car = standingCar();
  const engine::vec3 p = car.transform().position();
  // A trigger volume straight ahead hides nothing: every hit along a ray counts.
  engine::GameObject& volume = obstacle("Volume", "Untagged", {p.x, 0.5f, p.z + 8});
  // The volume, the cow and the other car all sit on this layer, so a search limited to the
  // default raycast layers would find none of them.
  volume.setLayer(engine::kLayerIgnoreRaycast);
  volume.getComponent<engine::BoxCollider>()->setIsTrigger(true);
  engine::GameObject& cow = obstacle("Cow", "cow", {p.x, 0.5f, p.z + 20});
  cow.setLayer(engine::kLayerIgnoreRaycast);
  engine::GameObject& other = obstacle("Other", "IACar", {p.x, 0.5f, p.z + 25});
  other.setLayer(engine::kLayerIgnoreRaycast);
  frames(1);
  car.transform().setPosition(p);
  EXPECT_TRUE(car.detectCows());
  // The cow stood between the two cars; with it gone, the car at 25 is looked for without another
  // frame.
  world().destroy(cow);
  EXPECT_TRUE(car.detectForwardCars());
}

}  // namespace
