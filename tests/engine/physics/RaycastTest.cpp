/*
 * Checks what PhysicsWorld's ray casts report about a fixed row of boxes: which colliders, in what
 * order, and with what point, normal, distance and owner. The fixture builds a new runtime and the
 * row for each test, so a test is free to move, disable or destroy the boxes. Many tests change
 * the scene and cast again without running a frame, because queries must see such changes at once.
 * The row is mostly read through namesAlong, which turns the hits of raycastAll into names.
 */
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

// A layer number, not a mask: casts select it with 1u << 8.
constexpr int kLayerCars = 8;

// Along +z from the origin: "Near" (z 5), "Trigger" (z 10, a trigger), "Hidden"
// (z 15, on the ignore-ray-cast layer), "Car" (z 20, layer 8), "Far" (z 40).
// Every box is 2 units deep, so a face sits at z - 1.
class RaycastTest : public ::testing::Test {
 protected:
  // Must stay ahead of the two references below, which are initialised from it in order of
  // declaration.
  testing_support::TestRuntime runtime;
  engine::World& world = runtime.world();
  engine::PhysicsWorld& physics = runtime.runtime().physics();

  void SetUp() override {
    box(world, "Near", {0, 0, 5}, {2, 2, 2});
    box(world, "Trigger", {0, 0, 10}, {2, 2, 2}, true);
    box(world, "Hidden", {0, 0, 15}, {2, 2, 2}).setLayer(engine::kLayerIgnoreRaycast);
    box(world, "Car", {0, 0, 20}, {2, 2, 2}).setLayer(kLayerCars);
    box(world, "Far", {0, 0, 40}, {2, 2, 2});
  }

  // Keeps the order in which raycastAll gives the hits, so the comparisons in the tests also
  // require nearest first.
  std::vector<std::string> namesAlong(const vec3& origin, const vec3& direction, float reach, std::uint32_t mask) {
    std::vector<std::string> names;
    for (const engine::RaycastHit& hit : physics.raycastAll(origin, direction, reach, mask)) {
      names.push_back(hit.collider()->gameObject().name());
    }
    return names;
  }
};

// Distances are to the front faces: the car's centre is at z 20 and its face at 19, so a reach of
// 18.9 misses it and 19.0 just counts. The mask ~1u clears bit 0, the layer of the boxes that were
// given none, which leaves "Hidden" and "Car".
TEST_F(RaycastTest, AllHitsHonourDistanceAndMask) {
  struct Case {
    const char* what;
    float reach;
    std::uint32_t mask;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"default layers skip the ignore layer, triggers count",
       engine::PhysicsWorld::kInfinity,
       engine::kDefaultRaycastLayers,
       {"Near", "Trigger", "Car", "Far"}},
      {"all layers", engine::PhysicsWorld::kInfinity, engine::kAllLayers, {"Near", "Trigger", "Hidden", "Car", "Far"}},
      {"only the car layer", engine::PhysicsWorld::kInfinity, 1u << kLayerCars, {"Car"}},
      {"everything but the default layer", engine::PhysicsWorld::kInfinity, ~1u, {"Hidden", "Car"}},
      {"reach ends before the car's face", 18.9f, engine::kAllLayers, {"Near", "Trigger", "Hidden"}},
      {"reach exactly at the car's face", 19.0f, engine::kAllLayers, {"Near", "Trigger", "Hidden", "Car"}},
      {"no layer", engine::PhysicsWorld::kInfinity, 0u, {}},
      {"zero reach", 0.0f, engine::kAllLayers, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}, c.reach, c.mask), c.expected) << c.what;
  }
}

TEST_F(RaycastTest, ClosestHitGivesPointNormalAndDistance) {
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0.5f, 0.25f, 0}, {0, 0, 3}, hit));  // direction need not be unit
  EXPECT_EQ(hit.collider()->gameObject().name(), "Near");
  // Distance is in world units whatever the direction's length: the face is at z 4, and the
  // direction of length 3 does not scale it.
  EXPECT_FLOAT_EQ(hit.distance, 4.0f);
  EXPECT_NEAR(glm::length(hit.point - vec3(0.5f, 0.25f, 4)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(hit.normal - vec3(0, 0, -1)), 0, 1e-5f);
  EXPECT_EQ(hit.transform(), &hit.collider()->transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // Cast backwards from z 30, the ray meets the car's rear face at z 21, so the normal points
  // along +z.
  ASSERT_TRUE(physics.raycast(engine::Ray{{0, 0, 30}, {0, 0, -1}}, hit, 100, 1u << kLayerCars));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Car");
  EXPECT_NEAR(glm::length(hit.normal - vec3(0, 0, 1)), 0, 1e-5f);

  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 1, 0}, hit));
  // A direction of zero length is a miss, not an error.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
  // The ray starts at the centre of "Near" and ends at z 11. It leaves through that box's back
  // face at z 6 without reporting it, and meets the trigger's face at z 9.
  EXPECT_EQ(namesAlong({0, 0, 5}, {0, 0, 1}, 6, engine::kAllLayers), std::vector<std::string>{"Trigger"});
}

TEST_F(RaycastTest, RotatedAndScaledBoxesAreHitOnTheirFaces) {
  engine::GameObject& turned = box(world, "Turned", {50, 0, 0}, {2, 2, 2});
  turned.transform().setEulerAngles({0, 45, 0});
  turned.transform().setLocalScale({2, 1, 1});  // 4 along its own x, 2 along its own z
  const vec3 ownX = turned.transform().right();
  const vec3 ownZ = turned.transform().forward();
  engine::RaycastHit hit;
  // Scaling by 2 makes the half-length along its own x 2, so a ray from 10 units out travels 8.
  ASSERT_TRUE(physics.raycast(vec3(50, 0, 0) + ownX * 10.0f, -ownX, hit));
  EXPECT_NEAR(hit.distance, 8, 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal - ownX), 0, 1e-5f);
  // Along world +x through the centre the ray enters through the -z face.
  ASSERT_TRUE(physics.raycast({40, 0.5f, 0}, {1, 0, 0}, hit));
  // Turned by 45 degrees, the faces across its own z lie 1 / cos 45 = 1.41 from the centre along
  // world x, and those across its own x lie 2.83 away. The ray is inside the box once it has
  // passed both, so the nearer one gives the entry.
  EXPECT_NEAR(hit.point.x, 50 - std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal + ownZ), 0, 1e-5f);
}

TEST_F(RaycastTest, QueriesFollowMovesDestructionAndDeactivationAtOnce) {
  engine::GameObject* near = world.find("Near");
  engine::RaycastHit hit;
  near->transform().setPosition({0, 0, 30});  // no step in between
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Trigger");

  world.find("Trigger")->setActive(false);
  // The object's memory lives on until the end of the frame, yet the cast below must already skip
  // it.
  world.destroy(*world.find("Hidden"));
  world.find("Car")->getComponent<engine::BoxCollider>()->setEnabled(false);
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}, 100, engine::kAllLayers), (std::vector<std::string>{"Near", "Far"}));

  world.find("Car")->getComponent<engine::BoxCollider>()->setEnabled(true);
  // "Near" now stands at z 30, between the car at 20 and "Far" at 40, hence the order.
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}, 100, engine::kAllLayers),
            (std::vector<std::string>{"Car", "Near", "Far"}));
}

TEST_F(RaycastTest, QueriesSeeACollidersMoveThroughAParentWithoutOne) {
  engine::GameObject& holder = world.createObject("Holder");
  box(world, "Held", {3, 0, 2}, {2, 2, 2}, false, &holder.transform());
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.raycast({3, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Held");
  holder.transform().setPosition({0, 0, 50});  // only the child is a collider's
  // An object without a collider moves last, and must not make the query overlook the holder's
  // earlier move.
  world.createObject("Plain").transform().setPosition({1, 1, 1});
  EXPECT_FALSE(physics.raycast({3, 0, 0}, {0, 0, 1}, hit, 40));
  ASSERT_TRUE(physics.raycast({3, 0, 0}, {0, 0, 1}, hit));
  // The child went along from z 2 to z 52, so its front face is at 51, which is also why the reach
  // of 40 above fell short.
  EXPECT_FLOAT_EQ(hit.distance, 51.0f);
}

// A ray cast again and again as its origin travels finds what the plain cast finds,
// as colliders come, move and go around it.
TEST_F(RaycastTest, RaycastNearFindsThePlainCastsHitAsTheRayTravels) {
  // Carried through all the casts below, including those after scene changes; a stale candidate or
  // a missing newcomer in it would show as a difference from the plain cast.
  engine::GroundCandidates near;
  engine::GameObject& mover = box(world, "Mover", {0, 0, 70}, {2, 2, 2}, true);
  const auto same = [&](float z, const char* what) {
    engine::RaycastHit plain, kept;
    const bool hitPlain = physics.raycast({0, 0, z}, {0, 0, 1}, plain, 6, engine::kAllLayers);
    const bool hitKept = physics.raycastNear({0, 0, z}, {0, 0, 1}, kept, 6, engine::kAllLayers, near);
    // Leaves only the lambda when it fails, so the loops go on with the next position. A shared
    // miss ends the check, as there is no hit to compare.
    ASSERT_EQ(hitKept, hitPlain) << what << " at z " << z;
    if (!hitPlain) return;
    EXPECT_EQ(kept.collider(), plain.collider()) << what << " at z " << z;
    // Exact equality is meant: both casts must arrive at the same float.
    EXPECT_EQ(kept.distance, plain.distance) << what << " at z " << z;
  };
  for (float z = -2; z < 45; z += 0.75f) same(z, "the boxes as they are");
  mover.transform().setPosition({0, 0, 3});
  // The mover comes from z 70, far out of reach, to a front face at z 2, ahead of "Near" at 4, so
  // candidates kept from before are not enough.
  same(0, "a trigger moved in front");
  world.destroy(*world.find("Near"));
  mover.transform().setPosition({0, 0, 60});
  // With "Near" gone, rays of reach 6 find nothing until the origin gets to z 3, from where the
  // trigger's face at 9 is just reached.
  for (float z = 0; z < 12; z += 0.5f) same(z, "the nearest gone");
}

TEST_F(RaycastTest, HitKeptAfterItsColliderIsDestroyedReadsAsNone) {
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  world.destroy(*world.find("Near"));
  // The hit must read as empty already here, while the object still waits to be freed, and again
  // after the frame has freed it.
  EXPECT_EQ(hit.collider(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
  runtime.frames(1);  // freed at the end of the frame
  EXPECT_EQ(hit.collider(), nullptr);
}

TEST_F(RaycastTest, BodyCollidersReportTheirBody) {
  engine::GameObject& crate = box(world, "Crate", {0, 0, 60}, {2, 2, 2});
  engine::GameObject& lid = box(world, "Lid", {0, 0, 0}, {2, 0.2f, 2}, false, &crate.transform());
  lid.transform().setLocalPosition({0, 1.1f, 0});
  auto& body = crate.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  engine::RaycastHit hit;
  // The lid's top is at 1.1 + 0.1 = 1.2 and the crate's at 1, so the ray from above meets the lid
  // first.
  ASSERT_TRUE(physics.raycast({0, 5, 60}, {0, -1, 0}, hit));
  EXPECT_EQ(&hit.collider()->gameObject(), &lid);
  EXPECT_EQ(hit.rigidbody(), &body);
  // With a body, transform() is that of the body's object, not of the collider hit; without one it
  // is the collider's own, as in the closest-hit test.
  EXPECT_EQ(hit.transform(), &crate.transform());
}

}  // namespace
