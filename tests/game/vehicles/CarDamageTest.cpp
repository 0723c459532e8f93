// Crash dents and head-light damage.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarDamage.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::vec3;

// A car-like object with one mesh child whose vertices the test chooses.
struct DentedCar {
  // The mesh gets its vertices before the component is added and the first frame runs, so
  // CarDamage finds them when it starts. The default manipulator of 0 leaves the push pointing
  // straight away from the impact.
  DentedCar(testing_support::TestRuntime& t, std::vector<vec3> vertices, float manipulator = 0,
            const vec3& angles = vec3{0}) {
    root = &t.world().createObject("Car");
    root->transform().setEulerAngles(angles);
    auto& child = t.world().createObject("Body", &root->transform());
    renderer = &child.addComponent<engine::MeshRenderer>();
    renderer->mesh = std::make_shared<engine::Mesh>();
    renderer->mesh->vertices = std::move(vertices);
    damage = &root->addComponent<CarDamage>();
    damage->impactDirManipulator = manipulator;
    t.frames(1);
  }
  // Goes through the renderer on each call, because a dented car's renderer may hold its own copy
  // of the mesh and not the one first assigned.
  vec3 vertex(std::size_t i) const { return renderer->mesh->vertices[i]; }

  // Plain pointers to objects in the runtime's world, so the TestRuntime has to be declared before
  // the car and outlive it.
  engine::GameObject* root;
  engine::MeshRenderer* renderer;
  CarDamage* damage;
};

TEST(CarDamage, PushesVerticesNearTheImpactAwayFromItWithAFallOff) {
  testing_support::TestRuntime t;
  // Range 0.5: the first three lie inside, the last outside.
  DentedCar car(t, {{1, 0.5f, 0.001f}, {1, 0.5f, 0.25f}, {1.2f, 0.5f, 0}, {1, 0.5f, 0.6f}});
  const vec3 impact{1, 0.5f, 0};
  car.damage->OnMeshForce(impact, 0.2f);

  struct Expect {
    vec3 direction;
    float distance;
  };
  // With a squared range of 0.25, the second vertex moves 0.2 x (1 - 0.25) = 0.15 and the third
  // 0.2 x (1 - 0.16) = 0.168. The first sits 0.001 off the impact so that its direction is
  // defined.
  const std::vector<Expect> expected = {
      {{0, 0, 1}, 0.2f},                          // at the impact: the full push, maxMoveDelta x force
      {{0, 0, 1}, 0.2f * (1 - 0.0625f / 0.25f)},  // fall-off 1 - q / range^2
      {{1, 0, 0}, 0.2f * (1 - 0.04f / 0.25f)},
      {{0, 0, 1}, 0},  // outside the range: untouched
  };
  const std::vector<vec3> before = {{1, 0.5f, 0.001f}, {1, 0.5f, 0.25f}, {1.2f, 0.5f, 0}, {1, 0.5f, 0.6f}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const vec3 moved = car.vertex(i) - before[i];
    EXPECT_NEAR(glm::length(moved), expected[i].distance, 1e-3f);
    // The direction is checked only where a push is expected, as normalizing a zero vector gives
    // no usable result.
    if (expected[i].distance > 0) { EXPECT_NEAR(glm::dot(glm::normalize(moved), expected[i].direction), 1, 1e-4f); }
  }
  // Dents add up and a force beyond 1 counts as 1.
  car.damage->OnMeshForce(impact, 5);
  // The first push left the vertex at 0.001 + 0.2 = 0.201, so the fall-off is now measured from
  // there: 1 - 0.0404 / 0.25 = 0.838, which puts it at about 1.039.
  const float q = 0.201f * 0.201f;
  EXPECT_NEAR(car.vertex(0).z, 0.201f + (1 - q / 0.25f), 1e-3f);
}

TEST(CarDamage, ImpactStrength) {
  CarDamage damage;
  struct Case {
    const char* name;
    vec3 velocity, normal, towardsCar;
    float strength;
  };
  const vec3 back{0, 0, -1};
  // A speed of 50 is full force, so 25 gives 0.5. In the vertical case 100 x 0.1 / 50 = 0.2,
  // although the velocity is at right angles to the normal: the normal is weighed against the
  // direction to the car, not against the velocity.
  const std::vector<Case> cases = {
      {"head on", {0, 0, 25}, back, back, 0.5f},
      {"a glancing normal counts its share", {0, 0, 25}, glm::normalize(vec3{1, 0, -1}), back, 0.5f * 0.70710678f},
      {"the vertical part weighs a tenth", {0, 100, 0}, back, back, 0.2f},
      {"harder than full force is full force", {0, 0, 80}, back, back, 1},
      {"a normal pointing away from the centre dents nothing", {0, 0, 25}, {0, 0, 1}, back, 0},
      {"at right angles neither", {0, 0, 25}, {1, 0, 0}, back, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(damage.impactStrength(c.velocity, c.normal, c.towardsCar), c.strength, 1e-5f);
  }
}

TEST(CarDamage, TheManipulatorTurnsThePushTowardsTheCarsCentre) {
  testing_support::TestRuntime t;
  DentedCar car(t, {{1, 0.7f, 0.2f}}, 1);
  // The vertex is about 0.28 from the impact, inside the range. Without the manipulator it would
  // move along (0, 0.2, 0.2), away from the hit.
  car.damage->OnMeshForce({1, 0.5f, 0}, 1);
  const vec3 moved = car.vertex(0) - vec3{1, 0.7f, 0.2f};
  // The target is the centre line at the vertex's own height, so the y part is 0 and the dent goes
  // inwards without sinking.
  const vec3 towardsCentre = glm::normalize(vec3{-1, 0, -0.2f});
  EXPECT_NEAR(glm::dot(glm::normalize(moved), towardsCentre), 1, 1e-4f);
}

TEST(CarDamage, ThePushIsTurnedIntoTheCarsOwnFrame) {
  testing_support::TestRuntime t;
  // The car faces +x; a vertex on its mesh's +z (its nose) lies at world +x.
  DentedCar car(t, {{0, 0.5f, 2}}, 0, {0, 90, 0});
  car.damage->OnMeshForce({2.2f, 0.5f, 0}, 1);  // hit just ahead of the nose
  const vec3 moved = car.vertex(0) - vec3{0, 0.5f, 2};
  // The vertex is 0.2 from the hit, so it moves 1 - 0.04 / 0.25 = 0.84 along world -x, which is
  // the mesh's -z. A push left in world axes would change x and leave z alone.
  EXPECT_LT(moved.z, -0.5f);  // pushed back into the car, in the mesh's own frame
  EXPECT_NEAR(moved.x, 0, 1e-3f);
}

TEST(CarDamage, EachCarDentsItsOwnCopyOfASharedMesh) {
  testing_support::TestRuntime t;
  auto shared = std::make_shared<engine::Mesh>();
  shared->vertices = {{0, 0.5f, 2}};
  // The lambda holds the shared pointer by value, and each instantiate runs it again, so both cars
  // start out with the same mesh.
  auto recipe = engine::makeTemplate("Car", [shared](engine::GameObject& root) {
    auto& body = root.world().createObject("Body", &root.transform());
    body.addComponent<engine::MeshRenderer>().mesh = shared;
    root.addComponent<CarDamage>();
  });
  auto& first = t.world().instantiate(*recipe);
  auto& second = t.world().instantiate(*recipe, {10, 0, 0});
  t.frames(1);
  first.getComponent<CarDamage>()->OnMeshForce({0, 0.5f, 2.2f}, 1);
  auto vertexOf = [](engine::GameObject& car) {
    return car.getComponentInChildren<engine::MeshRenderer>()->mesh->vertices[0];
  };
  EXPECT_LT(vertexOf(first).z, 2);
  EXPECT_FLOAT_EQ(vertexOf(second).z, 2);
  // The source mesh must stay as it was too, or a car built later from the recipe would start with
  // a dent.
  EXPECT_FLOAT_EQ(shared->vertices[0].z, 2);
}

TEST(CarDamage, AHitAtTheFrontBreaksTheHeadLightsOneFromBehindDoesNot) {
  for (float direction : {1.0f, -1.0f}) {
    SCOPED_TRACE(direction);
    testing_support::TestRuntime t;
    auto& car = t.world().createObject("Car");
    car.transform().setPosition({0, 1, 0});
    car.addComponent<engine::BoxCollider>().setSize({2, 1, 4});
    auto& body = car.addComponent<engine::Rigidbody>();
    // Without gravity the car stays at height 1, level with the wall, and meets it squarely.
    body.setUseGravity(false);
    auto& shell = t.world().createObject("Body", &car.transform());
    auto& renderer = shell.addComponent<engine::MeshRenderer>();
    renderer.mesh = std::make_shared<engine::Mesh>();
    // A grid over the nose and the tail, wherever on them the contact lands.
    for (float z : {-2.0f, 2.0f})
      for (float x = -1; x <= 1; x += 0.25f)
        for (float y = -0.5f; y <= 0.5f; y += 0.25f) renderer.mesh->vertices.push_back({x, y, z});
    // A copy, since the crash changes the vertices that the renderer shows.
    const auto before = renderer.mesh->vertices;
    auto& controller = car.addComponent<CarController>();
    auto& damage = car.addComponent<CarDamage>();
    // Links the damage to the controller before any frame runs; the hit has to reach LightCrash
    // through it.
    damage._Car = controller;

    auto& wall = t.world().createObject("Wall");
    wall.transform().setPosition({0, 1, direction * 6});
    wall.addComponent<engine::BoxCollider>().setSize({4, 2, 1});
    body.setVelocity({0, 0, direction * 20});
    // The wall's near face is at 5.5 and the car's end at 2, so 3.5 units at speed 20 take 0.175
    // seconds, about 11 of the 30 frames at 60 a second.
    t.frames(30);

    EXPECT_EQ(controller.LightCrash, direction > 0);
    // Checked for both directions: the dent proves that the rear hit took place, so unbroken
    // lights are not just the result of a missed wall.
    EXPECT_NE(car.getComponentInChildren<engine::MeshRenderer>()->mesh->vertices, before);
  }
}

}  // namespace
