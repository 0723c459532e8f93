/*
 * Places cows in a run and checks their whole life: they take a random road side at start, wait
 * for the player, walk across, and go when left behind. A hit by the player sends the cow at the
 * camera, where it cracks the HUD's glass and is destroyed; a hit by traffic only topples it, and
 * the player can still hit it after that. Contacts are made by calling hitBy() with a tagged
 * object, and an engine::Ref tells when a cow is gone.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/hud/HUD.h"
#include "game/world/CowController.h"
#include "tests/game/world/RunFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using world_test::RunFixture;

class CowControllerTest : public RunFixture {
 protected:
  // The HUD and its glass are built before play begins, so they are in the world before any cow is
  // made or hit.
  void SetUp() override {
    startRun(eGameMode::OneWay);
    engine::GameObject& screen = world().createObject("HUD");
    screen.setTag("HUD");
    hud = &screen.addComponent<HUD>();
    engine::GameObject& glass = world().createObject("CrashGlass", &screen.transform());
    hud->_CrashGlass = &glass.addComponent<engine::SpriteRenderer>();
    play();
  }

  // Only z is the caller's choice: the first frame replaces the x of 0 with that of a road side.
  CowController& cowAt(float z) {
    engine::GameObject& object = world().createObject("Cow");
    object.setTag("cow");
    object.transform().setPosition({0, 0, z});
    CowController& cow = object.addComponent<CowController>();
    cow._animator = &object.addComponent<engine::Animator>();
    frames(1);  // start: it moves to a road side
    return cow;
  }

  engine::GameObject& tagged(const std::string& tag) {
    engine::GameObject& object = world().createObject(tag);
    object.setTag(tag);
    return object;
  }

  bool glassCracked() { return hud->_CrashGlass->gameObject().activeSelf(); }

  HUD* hud = nullptr;
};

TEST_F(CowControllerTest, StartsOnARoadSideFacingAcross) {
  // Forty cows must show both sides at least once. If the sides are equally likely, missing one
  // has a chance of 2 in 2^40.
  std::set<bool> sides;
  for (int i = 0; i < 40; ++i) {
    CowController& cow = cowAt(1000);
    const engine::vec3 at = cow.transform().position();
    const float yaw = cow.transform().eulerAngles().y;
    sides.insert(cow.AIzqCow());
    // Both sides are 18 from the road's middle at x 10. A yaw of 90 to 134 faces towards greater x
    // and one of 215 to 269 towards smaller x, so each cow looks across the road.
    if (cow.AIzqCow()) {
      EXPECT_EQ(at, (engine::vec3{-8, 0, 1000}));
      EXPECT_GE(yaw, 90 - 0.01f);
      EXPECT_LE(yaw, 134 + 0.01f);
    } else {
      EXPECT_EQ(at, (engine::vec3{28, 0, 1000}));
      EXPECT_GE(yaw, 215 - 0.01f);
      EXPECT_LE(yaw, 269 + 0.01f);
    }
    world().destroy(cow.gameObject());
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(CowControllerTest, WaitsUntilThePlayerIsNearThenWalksAndGoesWhenLeftBehind) {
  struct Case {
    float carZ;  // the cow stands at 1000
    bool walks;
    bool alive;
  };
  // The cow still waits with the car 900 short of it and walks at 800. It stays with the car 70
  // past it and is gone at 80.
  const std::vector<Case> cases = {{100, false, true}, {200, true, true}, {1070, true, true}, {1080, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carZ);
    CowController& cow = cowAt(1000);
    // The Ref turns false when the object is destroyed. The plain reference would then dangle, so
    // the loop leaves a dead cow's case before reading it again.
    engine::Ref<engine::GameObject> object = &cow.gameObject();
    const engine::vec3 before = cow.transform().position();
    placeCar(10, c.carZ);
    frames(30);
    ASSERT_EQ(static_cast<bool>(object), c.alive);
    if (!c.alive) continue;
    const engine::vec3 walked = cow.transform().position() - before;
    EXPECT_NEAR(glm::length(walked), c.walks ? 1.0f : 0.0f, 0.02f);  // 2 units a second for half a second
    // A cow on the left walks towards greater x and one on the right towards smaller x; one that
    // waits has moved 0 and so must read false here.
    EXPECT_EQ(walked.x > 0, c.walks && cow.AIzqCow());
    world().destroy(cow.gameObject());
  }
}

TEST_F(CowControllerTest, HitByThePlayerItFliesIntoTheCameraAndCracksTheGlassOnce) {
  CowController& cow = cowAt(40);
  engine::Ref<engine::GameObject> object = &cow.gameObject();
  EXPECT_FALSE(glassCracked());
  cow.hitBy(car());
  EXPECT_EQ(cow._animator->triggerCount("Cow Trigger"), 1);
  int framesToArrive = 0;
  // The Ref ends the loop when the cow is destroyed; the limit of 600 frames, ten seconds, ends it
  // if that never happens.
  while (object && framesToArrive < 600) {
    frames(1);
    ++framesToArrive;
  }
  EXPECT_FALSE(object);
  EXPECT_TRUE(glassCracked());
  EXPECT_GT(framesToArrive, 10);  // 30 units a second: it takes a while to cross the road
}

TEST_F(CowControllerTest, HitByTrafficItTopplesUntilOnItsSideAndStopsWhenThePlayerHitsIt) {
  CowController& cow = cowAt(40);
  testing_support::LogCapture log;
  cow.hitBy(tagged("IACar"));
  EXPECT_EQ(log.countContaining("IACARCHOCO"), 1);
  EXPECT_TRUE(cow.hitByTraffic());
  // Toppling runs at about 60 degrees a second, so 45 frames, or 0.75 seconds, give 45 degrees.
  // The 100 frames after that would bring it to 145 if it did not stop just past 90.
  frames(45);
  const float rollHalfway = cow.transform().eulerAngles().z;
  EXPECT_NEAR(rollHalfway, 45, 1.5f);
  frames(100);
  const float roll = cow.transform().eulerAngles().z;
  EXPECT_GT(roll, 90);
  EXPECT_LT(roll, 92);  // stops toppling just past its side

  cow.hitBy(car());
  // One trigger for the traffic hit and one for the player's: having been toppled does not keep
  // the cow from reacting to the car.
  EXPECT_EQ(cow._animator->triggerCount("Cow Trigger"), 2);
  engine::Ref<engine::GameObject> object = &cow.gameObject();
  for (int i = 0; i < 600 && object; ++i) frames(1);
  EXPECT_FALSE(object);
  EXPECT_TRUE(glassCracked());
}

TEST_F(CowControllerTest, OtherContactsDoNothing) {
  CowController& cow = cowAt(40);
  cow.hitBy(tagged("Road"));
  EXPECT_FALSE(cow.hitByPlayer());
  EXPECT_FALSE(cow.hitByTraffic());
  EXPECT_EQ(cow._animator->triggerCount("Cow Trigger"), 0);
}

}  // namespace
