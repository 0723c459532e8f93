#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestRuntime.h"

using engine::vec3;
using namespace physics_test;

namespace {

class CollisionReportTest : public ::testing::Test {
 protected:
  testing_support::TestRuntime runtime;
  engine::World& world = runtime.world();
  engine::GameObject& floor = ground(world);
  Recorder& floorLog = floor.addComponent<Recorder>();

  // Steps until `log` has an enter, at most `limit` frames; the frames it took.
  int framesUntilEnter(const Recorder& log, int limit = 240) {
    for (int frame = 1; frame <= limit; ++frame) {
      runtime.frames(1);
      if (log.count("enter") > 0) return frame;
    }
    return -1;
  }
};

TEST_F(CollisionReportTest, FallingBodyEntersOnceStaysEveryStepAndExitsWhenLifted) {
  engine::GameObject& crate = box(world, "Crate", {0, 1.5f, 0}, {1, 1, 1});
  crate.addComponent<engine::Rigidbody>().setMass(10);
  Recorder& crateLog = crate.addComponent<Recorder>();
  ASSERT_GT(framesUntilEnter(crateLog), 0);
  EXPECT_EQ(floorLog.count("enter"), 1);

  // Seen from each side: the other's object, the normal pointing at itself, and the
  // speed it hit with (taken before the contact stopped it).
  const engine::Collision& hit = crateLog.lastCollision;
  EXPECT_EQ(hit.gameObject(), &floor);
  EXPECT_EQ(hit.rigidbody(), nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts[0].normal.y, 0.99f);
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
  EXPECT_EQ(hit.contacts[0].thisCollider.get(), crate.getComponent<engine::Collider>());
  EXPECT_LT(hit.relativeVelocity.y, -3.0f);  // fell about a metre
  const engine::Collision& seenByFloor = floorLog.lastCollision;
  EXPECT_EQ(seenByFloor.gameObject(), &crate);
  EXPECT_EQ(seenByFloor.rigidbody(), crate.getComponent<engine::Rigidbody>());
  EXPECT_LT(seenByFloor.contacts.at(0).normal.y, -0.99f);
  EXPECT_GT(seenByFloor.relativeVelocity.y, 3.0f);

  runtime.frames(20);
  EXPECT_EQ(crateLog.count("enter"), 1);
  EXPECT_EQ(crateLog.count("stay"), 20);
  EXPECT_EQ(floorLog.count("stay"), 20);

  crate.transform().setPosition({0, 3, 0});
  runtime.frames(3);
  EXPECT_EQ(crateLog.count("exit"), 1);
  EXPECT_EQ(floorLog.count("exit"), 1);
  EXPECT_EQ(crateLog.log.back().event, "exit");
}

TEST_F(CollisionReportTest, TwoScriptMovedObjectsReportEachOther) {
  engine::GameObject& traffic = box(world, "Traffic", {0, 1, 0}, {2, 1, 4});
  engine::GameObject& cow = box(world, "Cow", {0, 1, 10}, {1, 1, 2});
  Recorder& trafficLog = traffic.addComponent<Recorder>();
  Recorder& cowLog = cow.addComponent<Recorder>();
  // The traffic box drives 0.5 a step into the cow, through it and out the other side.
  std::vector<int> enterFrames;
  for (int frame = 0; frame < 60; ++frame) {
    traffic.transform().translate({0, 0, 0.5f});
    runtime.frames(1);
    if (cowLog.count("enter") == 1 && enterFrames.empty()) enterFrames.push_back(frame);
  }
  ASSERT_EQ(enterFrames.size(), 1u);
  EXPECT_EQ(trafficLog.count("enter"), 1);
  EXPECT_EQ(cowLog.count("enter"), 1);
  EXPECT_EQ(trafficLog.count("exit"), 1);
  EXPECT_EQ(cowLog.count("exit"), 1);
  EXPECT_GT(cowLog.count("stay"), 5);
  EXPECT_EQ(trafficLog.count("stay"), cowLog.count("stay"));
  EXPECT_EQ(cowLog.log.front().other, "Traffic");
  EXPECT_EQ(trafficLog.log.front().other, "Cow");
  EXPECT_EQ(floorLog.count("enter"), 0);  // both float above the floor
}

// Two script-moved objects report each other as soon as either side listens; the
// side that does not listen hears nothing.
TEST(ScriptMovedPair, ReportsToWhicheverSideListens) {
  for (const bool moverListens : {true, false}) {
    SCOPED_TRACE(moverListens ? "the mover listens" : "the one standing listens");
    testing_support::TestRuntime runtime;
    engine::World& world = runtime.world();
    engine::GameObject& traffic = box(world, "Traffic", {0, 1, 0}, {2, 1, 4});
    engine::GameObject& cow = box(world, "Cow", {0, 1, 10}, {1, 1, 2});
    Recorder& log = (moverListens ? traffic : cow).addComponent<Recorder>();
    for (int frame = 0; frame < 60; ++frame) {
      traffic.transform().translate({0, 0, 0.5f});
      runtime.frames(1);
    }
    EXPECT_EQ(log.count("enter"), 1);
    EXPECT_GT(log.count("stay"), 5);
    EXPECT_EQ(log.count("exit"), 1);
    EXPECT_EQ(log.log.front().other, moverListens ? "Cow" : "Traffic");
  }
}

TEST_F(CollisionReportTest, RestingScriptMovedPairGoesQuietUntilItMoves) {
  engine::GameObject& a = box(world, "A", {0, 1, 0}, {2, 1, 2});
  engine::GameObject& b = box(world, "B", {0, 1, 1.9f}, {2, 1, 2});
  Recorder& log = a.addComponent<Recorder>();
  runtime.frames(10);
  EXPECT_EQ(log.count("enter"), 1);  // found in the first step, when both were new
  EXPECT_EQ(log.count("stay"), 0);
  b.transform().translate({0, 0, 0.01f});
  runtime.frames(1);
  EXPECT_EQ(log.count("stay"), 1);
  b.transform().translate({0, 0, 1});
  runtime.frames(1);
  EXPECT_EQ(log.count("exit"), 1);
}

TEST_F(CollisionReportTest, ColliderDestroyedDuringDeliveryGetsNoFurtherReports) {
  std::vector<std::string> journal;
  engine::GameObject& shelf = box(world, "Shelf", {0, 4.5f, 0}, {4, 1, 4});
  shelf.addComponent<Witness>(journal, true);
  shelf.addComponent<Witness>(journal);
  engine::GameObject& crate = box(world, "Crate", {0, 5.6f, 0}, {1, 1, 1});
  crate.addComponent<engine::Rigidbody>();
  crate.addComponent<Witness>(journal);
  runtime.frames(120);
  // The shelf went at its first report: its second listener never heard it, the
  // crate heard at most that one contact (if its side came first), no stay, no exit;
  // then the crate fell to the floor.
  ASSERT_GE(journal.size(), 2u);
  const bool crateFirst = journal[0] == "Crate enter Shelf";
  EXPECT_EQ(journal[crateFirst ? 1 : 0], "Shelf enter Crate and goes");
  const std::size_t next = crateFirst ? 2 : 1;
  ASSERT_GT(journal.size(), next);
  EXPECT_EQ(journal[next], "Crate enter Ground");
  for (std::size_t i = next; i < journal.size(); ++i) EXPECT_EQ(journal[i].find("Shelf"), std::string::npos);
}

TEST_F(CollisionReportTest, DestroyedObjectIsNotReportedAnyMore) {
  engine::GameObject& crate = box(world, "Crate", {0, 0.6f, 0}, {1, 1, 1});
  crate.addComponent<engine::Rigidbody>();
  ASSERT_GT(framesUntilEnter(floorLog), 0);
  const std::size_t before = floorLog.log.size();
  world.destroy(crate);
  runtime.frames(5);
  EXPECT_EQ(floorLog.log.size(), before);
}

TEST_F(CollisionReportTest, RigidbodyAddedAtRunTimeTurnsTheColliderIntoAFallingBody) {
  engine::GameObject& parked = box(world, "Parked", {0, 3, 0}, {2, 1, 4});
  Recorder& log = parked.addComponent<Recorder>();
  runtime.frames(30);
  EXPECT_FLOAT_EQ(parked.transform().position().y, 3.0f);  // script-moved: it stays put
  EXPECT_EQ(parked.getComponent<engine::Collider>()->attachedRigidbody(), nullptr);

  auto& body = parked.addComponent<engine::Rigidbody>();
  body.setMass(5000);
  EXPECT_EQ(parked.getComponent<engine::Collider>()->attachedRigidbody(), &body);
  ASSERT_GT(framesUntilEnter(log), 0);
  runtime.frames(60);
  EXPECT_NEAR(parked.transform().position().y, 0.5f, 0.05f);  // landed on the floor
  EXPECT_EQ(log.log.front().other, "Ground");

  // Without its body again it is script-moved where it lies.
  world.destroy(body);
  parked.transform().setPosition({0, 5, 0});
  runtime.frames(30);
  EXPECT_FLOAT_EQ(parked.transform().position().y, 5.0f);
}

TEST_F(CollisionReportTest, ReportReachesTheColliderObjectAndItsBodyObject) {
  engine::GameObject& crate = world.createObject("Crate");
  crate.transform().setPosition({0, 1, 0});
  Recorder& bodyLog = crate.addComponent<Recorder>();
  engine::GameObject& shell = box(world, "Shell", {0, 0, 0}, {1, 1, 1}, false, &crate.transform());
  shell.transform().setLocalPosition({0, 0, 0});
  Recorder& shellLog = shell.addComponent<Recorder>();
  crate.addComponent<engine::Rigidbody>();
  ASSERT_GT(framesUntilEnter(bodyLog), 0);
  EXPECT_EQ(shellLog.count("enter"), 1);
  EXPECT_EQ(floorLog.log.front().other, "Crate");  // the other side is the body's object
  EXPECT_EQ(floorLog.lastCollision.collider(), shell.getComponent<engine::Collider>());
}

// A crate dropped beside (or through) a platform lands on it only once the change
// to the platform has reached the simulation.
TEST(ShapeChanges, ReachTheSimulationAtOnce) {
  struct Case {
    const char* what;
    void (*change)(engine::GameObject& platform);
  };
  const Case cases[] = {
      {"scaled up", [](engine::GameObject& p) { p.transform().setLocalScale({10, 1, 10}); }},
      {"grown", [](engine::GameObject& p) { p.getComponent<engine::BoxCollider>()->setSize({10, 1, 10}); }},
      {"moved under", [](engine::GameObject& p) { p.getComponent<engine::BoxCollider>()->setCenter({3, 0, 0}); }},
      {"lengthened, then turned under", [](engine::GameObject& p) {
         p.getComponent<engine::BoxCollider>()->setSize({1, 1, 10});
         p.transform().setEulerAngles({0, 90, 0});
       }},
      {"made solid", [](engine::GameObject& p) {
         p.getComponent<engine::BoxCollider>()->setIsTrigger(false);
         p.transform().setLocalScale({10, 1, 10});
       }},
  };
  for (const Case& c : cases) {
    testing_support::TestRuntime runtime;
    engine::World& world = runtime.world();
    engine::GameObject& platform = box(world, "Platform", {0, -0.5f, 0}, {1, 1, 1}, c.change == cases[4].change);
    engine::GameObject& crate = box(world, "Crate", {3, 0.6f, 0}, {1, 1, 1});
    runtime.frames(1);
    c.change(platform);
    crate.addComponent<engine::Rigidbody>();
    runtime.frames(90);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << c.what;
  }
}

}  // namespace
