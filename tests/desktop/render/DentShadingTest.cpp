// A dent shows as a dent: the panels it bends are shaded from where their corners now
// are, and sparks thrown off a moving car keep part of its speed.
#include <gtest/gtest.h>

#include "content/meshes/Primitives.h"
#include "desktop/render/GpuMeshCache.h"
#include "desktop/render/ParticleSimulator.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(DentShading, APanelPushedInTurnsItsFacesAndAFlatOneKeepsThem) {
  const engine::MeshPtr panel = content::meshes::plane({2, 2}, 2);  // facing +y, a vertex in the middle
  std::vector<engine::vec3> flat = desktop::GpuMeshCache::facetedNormals(*panel);
  for (const engine::vec3& n : flat) EXPECT_NEAR(n.y, 1, 1e-5f);

  engine::Mesh dented = *panel;
  for (engine::vec3& v : dented.vertices) {
    if (glm::length(engine::vec2(v.x, v.z)) < 1e-4f) v.y -= 0.5f;  // the middle pushed in
  }
  const std::vector<engine::vec3> shaded = desktop::GpuMeshCache::facetedNormals(dented);
  int leaning = 0;
  for (std::size_t i = 0; i < shaded.size(); ++i) {
    EXPECT_GT(shaded[i].y, 0) << "still the outside of the panel";
    leaning += shaded[i].y < 0.95f ? 1 : 0;
  }
  EXPECT_GT(leaning, 0) << "the faces around the dent lean into it";
}

TEST(DentShading, SparksFromACarKeepTheShareOfItsSpeedTheyAreGiven) {
  testing_support::TestRuntime t;
  auto& car = t.world().createObject("Car");
  car.addComponent<engine::Rigidbody>().setVelocity({0, 0, 30});
  t.frames(1);
  auto& spark = t.world().createObject("Spark", &car.transform());
  auto& system = spark.addComponent<engine::ParticleSystem>();
  system.startSpeed = 0.001f;
  system.inheritVelocity = 0.5f;
  system.gravityModifier = 0;
  system.emit(20);
  t.frames(1);
  desktop::ParticleSimulator simulator;
  simulator.step({&system}, 0.0f);
  for (const auto& [key, emitter] : simulator.emitters()) {
    ASSERT_EQ(emitter.particles.size(), 20u);
    for (const auto& p : emitter.particles) EXPECT_NEAR(p.velocity.z, 15, 0.01f);
  }
}

}  // namespace
