/*
 * Checks the cars that drive along the road: the speed and heading they take from their lane,
 * their braking, lane changes, crashes, lamps and sound, and their return to a parked state. Most
 * tests start a run through the shared fixture, put a car in a lane, let it settle for some
 * seconds, and then place an obstacle or call the controller and watch the following frames. Lane
 * number and game mode decide the target speed, and the actual speed closes in on it gradually, so
 * the settling time comes before any comparison of speeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/traffic/TrafficFixture.h"

namespace {

using traffic_test::TrafficFixture;

class IACarControllerTest : public TrafficFixture {
 protected:
  void SetUp() override { startRun(eGameMode::OneWay, /*debug=*/true); }
};

// In this mode lanes 1 and 2 run towards smaller z with negative speeds, while lanes 3 and 4 run
// as in the one-way game.
class TwoWayCarTest : public TrafficFixture {
 protected:
  void SetUp() override { startRun(eGameMode::TwoWay, /*debug=*/true); }
};

struct LaneCase {
  eGameMode mode;
  int lane;
  // Signed: negative means driving towards smaller z.
  float target;
  float angulo;
  bool forward;
};

TEST(IACarLanes, TargetSpeedAndHeadingByLaneAndMode) {
  const std::vector<LaneCase> cases = {
      {eGameMode::OneWay, 1, 40, 0, true},     {eGameMode::OneWay, 2, 50, 0, true},
      {eGameMode::OneWay, 3, 60, 0, true},     {eGameMode::OneWay, 4, 45, 0, true},
      {eGameMode::OneWay, 5, 0, 0, true},      {eGameMode::Race, 1, 40, 0, true},
      {eGameMode::TwoWay, 1, -20, 180, false}, {eGameMode::TwoWay, 2, -25, 180, false},
      {eGameMode::TwoWay, 3, 60, 0, true},     {eGameMode::TwoWay, 4, 45, 0, true},
      {eGameMode::TwoWay, 0, 0, 0, true},
  };
  for (const LaneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " lane " << c.lane);
    testing_support::TestRuntime runtime;
    Configuration::Instance().setGameMode(c.mode);
    engine::GameObject& object = runtime.world().createObject("Car");
    IACarController& car = object.addComponent<IACarController>();
    car.setNumeroCarril(c.lane);
    // Works from the lane number and the game mode, so both have to be set before it. Lane numbers
    // outside 1 to 4 give a target of 0.
    car.setVelocity();
    EXPECT_FLOAT_EQ(car.getTargetVelocity(), c.target);
    EXPECT_FLOAT_EQ(car.getAngulo(), c.angulo);
    EXPECT_EQ(car.getForward(), c.forward);
    // The centre of a lane 5 units wide: 2.5 for lane 1, 17.5 for lane 4.
    EXPECT_FLOAT_EQ(car.getTargetPosX(), 5.0f * c.lane - 2.5f);  // no run: a road 20 wide, 4 lanes
  }
}

TEST_F(IACarControllerTest, DrivesAlongItsLaneAndSettlesToTheLaneSpeed) {
  IACarController& car = drive(3, 0);
  seconds(1);
  // Each frame closes 1/60 of the gap to the lane speed. After 60 frames (59/60)^60 = 0.365 of it
  // is left, so the car does about 38 of its 60.
  const float expected = 60 * (1 - std::pow(1 - 1 / 60.0f, 60.0f));
  EXPECT_NEAR(car.getVelocity(), expected, 0.5f);
  const engine::vec3 p = car.transform().position();
  EXPECT_FLOAT_EQ(p.y, 0.1f);
  EXPECT_FLOAT_EQ(p.x, 12.5f);
  EXPECT_GT(p.z, 10);
  seconds(10);
  EXPECT_NEAR(car.getVelocity(), 60, 0.1f);
}

TEST_F(IACarControllerTest, SlidesToItsLaneAtOneAndAHalfUnitsASecondAndSignalsMeanwhile) {
  IACarController& car = drive(3, 0, /*x=*/17.5f);  // in lane 4, bound for lane 3
  seconds(1);
  EXPECT_NEAR(car.transform().position().x, 16.0f, 0.03f);
  // Right of its target: the left lamp blinks, the right one stays dark.
  bool leftSeen = false;
  // A blinking lamp may be dark in any single frame, so the left one need only be seen lit once in
  // this second, while the right one must be dark throughout.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    leftSeen = leftSeen || shown(car._lights.TurnLeft);
    EXPECT_FALSE(shown(car._lights.TurnRight));
  }
  EXPECT_TRUE(leftSeen);
  // The 5 units take 3.33 s. After 5 s in all the car must sit exactly on the centre without
  // overshooting, its signal off.
  seconds(3);
  EXPECT_FLOAT_EQ(car.transform().position().x, 12.5f);
  EXPECT_FALSE(shown(car._lights.TurnLeft));
  EXPECT_FALSE(shown(car._lights.BrakeLeft));
}

TEST_F(IACarControllerTest, TakesTheNewLaneSpeedOnlyWithinHalfALaneOfItsCentre) {
  IACarController& car = drive(3, 0);
  seconds(8);
  car.setNumeroCarril(4);  // 60 -> 45 once within 2.5 of x 17.5
  // At x 14 now, still 3.5 from the new centre, so the old speed holds.
  seconds(1);
  EXPECT_FLOAT_EQ(car.getTargetVelocity(), 60);
  seconds(2);  // 3 s at 1.5/s: 4.5 of 5 done
  EXPECT_FLOAT_EQ(car.getTargetVelocity(), 45);
}

struct AheadCase {
  const char* what;
  // Cross traffic carries the same tag as the scenery here, so the name has to tell them apart.
  const char* name;
  const char* tag;
  float dz;      // from the traffic car, along +z
  bool slows;    // gentle slow-down for cars, hard one for cross traffic and cows
  // Unused, and left at 0, in the cases that don't slow.
  float factor;  // per-frame speed factor while it slows
};

TEST_F(IACarControllerTest, BrakesForWhatIsAheadInItsLane) {
  const float dt = 1 / 60.0f;
  const std::vector<AheadCase> cases = {
      {"traffic ahead", "Other", "IACar", 20, true, 1 - 2 * dt},
      {"traffic behind", "Other", "IACar", -6, false, 0},
      {"traffic beyond reach", "Other", "IACar", 40, false, 0},
      {"player ahead", "Player", "PlayerCar", 25, true, 1 - 2 * dt},
      {"cross traffic", "Transversal Car", "Untagged", 15, true, 1 - 20 * dt},
      {"cow", "Cow", "cow", 15, true, 1 - 20 * dt},
      {"scenery", "Tree", "Untagged", 10, false, 0},
  };
  for (const AheadCase& c : cases) {
    SCOPED_TRACE(c.what);
    IACarController& car = drive(3, 0);
    // Long enough to be within 0.01 of 60, so that speeding up no longer blurs the factor measured
    // below.
    seconds(10);
    const float z = car.transform().position().z;
    engine::GameObject& thing = obstacle(c.name, c.tag, {12.5f, 0.5f, z + c.dz + 0.6f});  // it moves 1 unit a frame
    // Gives the car a frame to notice the obstacle; the factor is then measured between two
    // neighbouring frames.
    frames(1);
    const float before = car.getVelocity();
    frames(1);
    if (c.slows) {
      // The gentle factor, 1 - 2/60, takes 60 to 58 in a frame; the hard one, 1 - 20/60, takes it
      // to 40.
      EXPECT_NEAR(car.getVelocity(), before * c.factor, 0.01f);
      EXPECT_TRUE(shown(car._lights.BrakeLeft) && shown(car._lights.BrakeRight));
    } else {
      EXPECT_GE(car.getVelocity(), before - 1e-4f);
      EXPECT_FALSE(shown(car._lights.BrakeLeft));
    }
    world().destroy(thing);
    // Parked, with its obstacle gone, so that the next case's car starts in an empty lane.
    car.setIsActive(false);
    frames(1);
  }
}

TEST_F(TwoWayCarTest, OncomingCarsFaceTheOtherWayAndLookFurther) {
  IACarController& car = drive(2, 1000);
  seconds(10);
  EXPECT_NEAR(car.getVelocity(), -25, 0.1f);
  EXPECT_NEAR(car.transform().eulerAngles().y, 180, 0.01f);
  const float z = car.transform().position().z;
  // 50 units ahead is seen here, whereas 40 was already out of reach for a car driving along +z.
  engine::GameObject& ahead = obstacle("Other", "IACar", {7.5f, 0.5f, z - 50});  // within 60 + L against z
  frames(2);
  const float before = car.getVelocity();
  frames(1);
  // The gentle factor works on negative speeds too: -25 becomes about -24.2, closer to 0.
  EXPECT_NEAR(car.getVelocity(), before * (1 - 2 / 60.0f), 0.01f);
  world().destroy(ahead);
}

TEST_F(TwoWayCarTest, OncomingCarsNeverSlowForCrossTrafficOrCowsAndIgnoreAllAfterSeeingCrossTraffic) {
  IACarController& car = drive(2, 1000);
  seconds(10);
  const float cruising = car.getVelocity();
  engine::GameObject& cow = obstacle("Cow", "cow", {7.5f, 0.5f, car.transform().position().z - 20});
  frames(2);
  EXPECT_TRUE(shown(car._lights.BrakeLeft)) << "the cow is seen";
  EXPECT_NEAR(car.getVelocity(), cruising, 0.01f);
  world().destroy(cow);
  const float z = car.transform().position().z;
  engine::GameObject& cross = obstacle("Transversal Car", "Untagged", {7.5f, 0.5f, z - 20});
  frames(2);
  // This flag is what makes the car ignore the traffic placed next, even though the cross car is
  // gone by then.
  EXPECT_TRUE(car.getTransversalDetect());
  EXPECT_NEAR(car.getVelocity(), cruising, 0.01f);
  world().destroy(cross);
  engine::GameObject& other = obstacle("Other", "IACar", {7.5f, 0.5f, car.transform().position().z - 30});
  const float before = car.getVelocity();
  // Five gentle frames would have brought 25 down to about 21, so an unchanged speed shows that
  // the car ahead is ignored.
  frames(5);
  EXPECT_LE(car.getVelocity(), before + 1e-4f);  // neither slowed nor sped away from its target
  EXPECT_NEAR(car.getVelocity(), before, 1e-4f);
  world().destroy(other);
}

TEST_F(IACarControllerTest, GivesWayHalfASecondAfterTheLastHorn) {
  IACarController& car = drive(1, 0);
  car.darLugar();
  seconds(0.3f);
  // Restarts the wait: the change is now due at 0.8 s instead of 0.5 s, so the lane is still 1 at
  // 0.7 s and has become 2 by 0.85 s.
  car.darLugar();
  seconds(0.4f);
  EXPECT_EQ(car.getNumeroCarril(), 1);
  seconds(0.15f);
  EXPECT_EQ(car.getNumeroCarril(), 2);
  seconds(2);
  EXPECT_EQ(car.getNumeroCarril(), 2);  // one change only
}

// Lanes swap in pairs, 1 with 2 and 3 with 4, so a change can't take a car across the middle of
// the road. Numbers outside the road stay as they are.
TEST_F(IACarControllerTest, LaneChangesStayOnTheirSideOfTheRoad) {
  const std::vector<std::pair<int, int>> cases = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {0, 0}, {5, 5}};
  for (const auto& [from, to] : cases) {
    // The car is started in a real lane even for 0 and 5; the setter then forces the number under
    // test.
    IACarController& car = drive(from < 1 || from > 4 ? 1 : from, 0);
    car.setNumeroCarril(from);
    car.cambiarCarril();
    EXPECT_EQ(car.getNumeroCarril(), to) << from;
    car.setIsActive(false);
  }
}

TEST_F(IACarControllerTest, AutomaticLaneChangesEverySevenSecondsUntilParked) {
  IACarController& car = drive(3, 0);
  car.setCambioCarrilAutomatico();
  std::vector<int> lanes;
  for (int s = 0; s < 22; ++s) {
    seconds(1);
    lanes.push_back(car.getNumeroCarril());
  }
  // Entry s is read after s + 1 seconds. The changes come at 7, 14 and 21 s, so entry 5 (6 s) is
  // before the first and entry 7 (8 s) after it. Entry 13 is read right at 14 s, just before the
  // second change shows.
  EXPECT_EQ(lanes[5], 3);
  EXPECT_EQ(lanes[7], 4);
  EXPECT_EQ(lanes[13], 4);
  EXPECT_EQ(lanes[14], 3);
  EXPECT_EQ(lanes[21], 4);
  car.setIsActive(false);
  // The repeating call is found by its method's name, and parking has to cancel it or a parked car
  // would go on changing lanes.
  EXPECT_FALSE(car.isInvoking("cambiarCarrilAutomatico"));
}

TEST_F(IACarControllerTest, ALaneChangeIntoAnOccupiedLaneIsUndone) {
  IACarController& car = drive(3, 0);
  seconds(8);
  const float z = car.transform().position().z;
  // A car in lane 4 beside and just behind: the side check sees it.
  engine::GameObject& beside = obstacle("Other", "IACar", {17.5f, 0.5f, z - 1});
  car.setNumeroCarril(4);
  // The car is bound for lane 4 at first; the side check gets these frames to send it back to 3.
  frames(3);
  EXPECT_EQ(car.getNumeroCarril(), 3);
  world().destroy(beside);
}

TEST_F(IACarControllerTest, ACrashStopsItForGoodWithAHeavyBodyHazardsAndAHornEverySecond) {
  // The player has to be near, as the car's sound is switched off at a distance.
  placePlayer(10, 0);
  IACarController& car = drive(3, 20);
  car.setTargetVelocity(0);
  seconds(1);
  auto& sound = *car.getComponent<engine::AudioSource>();
  EXPECT_TRUE(sound.enabled());
  car.setCollision();
  // A second report of the same crash must not add another body.
  car.setCollision();
  auto bodies = car.gameObject().getComponents<engine::Rigidbody>();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_FLOAT_EQ(bodies[0]->mass(), 5000);
  EXPECT_TRUE(car.getCollision());
  // Without gravity or speed the wreck stays put, so the next 2.5 s test only lamps and horn.
  bodies[0]->setUseGravity(false);
  bodies[0]->setVelocity({0, 0, 0});
  const int before = sound.oneShotsFired();
  int leftOn = 0;
  int bothBlink = 0;
  for (int i = 0; i < 150; ++i) {
    frames(1);
    leftOn += shown(car._lights.TurnLeft);
    // Counts the frames in which both lamps agree, lit or dark; as hazards they must agree in all
    // 150.
    bothBlink += shown(car._lights.TurnLeft) == shown(car._lights.TurnRight);
    EXPECT_TRUE(shown(car._lights.BrakeLeft));
  }
  const int horns = sound.oneShotsFired() - before;
  EXPECT_EQ(horns, 2);  // at 0.5 s and 1.5 s
  EXPECT_EQ(bothBlink, 150);
  // Lit for between a third and two thirds of the time, which rules out a lamp stuck on or off.
  EXPECT_GT(leftOn, 50);
  EXPECT_LT(leftOn, 100);
}

TEST_F(IACarControllerTest, ParkingResetsEverythingAndDropsTheBody) {
  IACarController& car = drive(4, 300);
  // This call and the two collision setters below put the car in the states that parking has to
  // clear.
  car.setCambioCarrilAutomatico();
  seconds(2);
  car.setCollision();
  car.setPlayerCarCollision();
  car.setIsActive(false);
  // The body is looked for only after a frame has passed since parking.
  frames(1);
  EXPECT_EQ(car.transform().position(), (engine::vec3{0, 0, 0}));
  EXPECT_EQ(car.getComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FALSE(car.getCollision() || car.getPlayerCarCollision() || car.getIsActive() || car.getForward());
  EXPECT_FALSE(car.getCambioCarrilAutomatico());
  EXPECT_EQ(car.getNumeroCarril(), 0);
  EXPECT_EQ(car.getVelocity(), 0);
  EXPECT_FALSE(car.getComponent<engine::AudioSource>()->enabled());
  // Gives a leftover speed or timer a second to show itself; the car must not stir from the
  // origin.
  seconds(1);
  EXPECT_EQ(car.transform().position(), (engine::vec3{0, 0, 0}));
  EXPECT_FALSE(shown(car._lights.BrakeLeft) || shown(car._lights.TurnLeft));
}

TEST_F(IACarControllerTest, EngineSoundOnlyWhileActiveAndNearThePlayer) {
  struct Case {
    float playerZ;
    bool active;
    bool audible;
  };
  IACarController& car = drive(3, 500);
  // Keeps the car at z 500, so that only the player's position changes the distance.
  car.setTargetVelocity(0);
  auto& sound = *car.getComponent<engine::AudioSource>();
  // The sound carries less than 100 units along the road, in front and behind: 99 is heard, 100 is
  // not. The inactive case comes last because nothing makes the car active again.
  for (const Case& c : std::vector<Case>{{450, true, true},
                                         {401, true, true},
                                         {399, true, false},
                                         {599, true, true},
                                         {600, true, false},
                                         {500, false, false}}) {
    placePlayer(10, c.playerZ);
    if (!c.active) car.setIsActive(false);
    frames(1);
    EXPECT_EQ(sound.enabled(), c.audible) << c.playerZ;
    if (c.audible) {
      EXPECT_TRUE(sound.isPlaying());
    }
  }
}

TEST_F(IACarControllerTest, AtNightTheBrakeLampsStayLit) {
  IACarController& day = drive(3, 0);
  seconds(1);
  EXPECT_FALSE(shown(day._lights.BrakeLeft));
  // Set before the second car is created, so the mode is in place whenever that car reads it.
  Configuration::Instance().setNightMode(true);
  engine::GameObject& object = world().instantiate(*traffic_test::stubTrafficCar("Night"));
  IACarController& night = *object.getComponent<IACarController>();
  object.transform().setPosition({2.5f, 0.2f, 0});
  night.setIsActive(true);
  night.setNumeroCarril(1);
  // Comes after the lane number, from which it takes the target speed.
  night.setVelocity();
  seconds(1);
  // Nothing is in this car's lane to brake for, so only the night mode can have lit the lamps.
  EXPECT_TRUE(shown(night._lights.BrakeLeft) && shown(night._lights.BrakeRight));
}

}  // namespace
