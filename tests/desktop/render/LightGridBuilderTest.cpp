#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "desktop/render/LightGridBuilder.h"

namespace {

using desktop::LightData;
using desktop::LightGrid;
using desktop::LightGridBuilder;
using engine::vec3;
using engine::vec4;

LightData sun() { return {vec4(0), vec4(0, -1, 0, 0), vec4(1, 1, 1, 0)}; }
LightData point(const vec3& at, float range, float brightness = 1) {
  return {vec4(at, 1), vec4(0, 0, 1, 0), vec4(vec3(brightness), range)};
}
LightData spot(const vec3& at, const vec3& axis, float halfAngleDegrees, float range) {
  return {vec4(at, 2), vec4(glm::normalize(axis), std::cos(glm::radians(halfAngleDegrees))), vec4(vec3(3), range)};
}

// The lights listed by the cell over world (x, z), as indices into the lights.
std::vector<int> listedAt(const LightGrid& grid, float x, float z) {
  const int column = static_cast<int>(std::floor((x - grid.origin.x) / grid.cellSize));
  const int row = static_cast<int>(std::floor((z - grid.origin.y) / grid.cellSize));
  std::vector<int> listed;
  if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows) return listed;
  const std::size_t base = (static_cast<std::size_t>(row) * grid.columns + column) * LightGrid::kSlots;
  for (int k = 0; k < LightGrid::kSlots && grid.slots[base + k]; ++k) listed.push_back(grid.slots[base + k] - 1);
  return listed;
}

bool lists(const LightGrid& grid, float x, float z, int light) {
  const std::vector<int> listed = listedAt(grid, x, z);
  return std::find(listed.begin(), listed.end(), light) != listed.end();
}

// What the mesh shader gives a point from a local light, before the surface's angle.
float reachingStrength(const LightData& light, const vec3& at) {
  const vec3 d = vec3(light.position) - at;
  const float distance = glm::length(d);
  const float fall = std::clamp(1.0f - distance / light.color.w, 0.0f, 1.0f);
  if (light.position.w != 2.0f) return fall;
  const float cosine = glm::dot(-d / distance, vec3(light.direction));
  return cosine > light.direction.w ? fall : 0.0f;
}

TEST(LightGridBuilder, EveryLightThatReachesAPointIsListedByItsCell) {
  // A road's worth of lamps, head lamps and tail lamps at random, and points at random
  // heights over the ground: a light that shines on a point is never left out.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-40, 60), z(0, 400), height(0, 12), unit(-1, 1);
  std::vector<LightData> lights{sun()};
  for (int i = 0; i < 24; ++i) {
    const vec3 at{x(random), height(random), z(random)};
    if (i % 3 == 0) {
      lights.push_back(spot(at, {unit(random) * 0.3f, -0.15f, 1}, 25, 45));
    } else {
      lights.push_back(point(at, i % 3 == 1 ? 35.0f : 4.0f));
    }
  }
  LightGrid grid;
  LightGridBuilder().build(lights, 1, grid);
  ASSERT_GT(grid.columns, 0);
  int reached = 0;
  for (int sample = 0; sample < 20000; ++sample) {
    const vec3 at{x(random), height(random) - 2, z(random)};
    const std::vector<int> listed = listedAt(grid, at.x, at.z);
    if (listed.size() == LightGrid::kSlots) continue;  // a full cell keeps its strongest
    for (int i = 1; i < static_cast<int>(lights.size()); ++i) {
      if (reachingStrength(lights[static_cast<std::size_t>(i)], at) <= 0) continue;
      ++reached;
      ASSERT_TRUE(std::find(listed.begin(), listed.end(), i) != listed.end())
          << "light " << i << " reaches (" << at.x << ", " << at.y << ", " << at.z << ") but is not listed";
    }
  }
  EXPECT_GT(reached, 1000);
}

TEST(LightGridBuilder, CellsListOnlyTheLightsThatCanReachThem) {
  const std::vector<LightData> lights{sun(), point({0, 8, 0}, 10), spot({50, 1, 0}, {0, 0, 1}, 25, 40)};
  LightGrid grid;
  LightGridBuilder().build(lights, 1, grid);
  struct Case {
    float x, z;
    int light;
    bool listed;
  };
  const Case cases[] = {
      {0, 0, 1, true},      // under the lamp
      {0, 9, 1, true},      // at the edge of its range
      {0, 13, 1, false},    // past it
      {50, 20, 2, true},    // down the head lamp's beam
      {50, -10, 2, false},  // behind the head lamp
      {80, 5, 2, false},    // beside its beam, within its range
      {58, 12, 2, false},   // beside its beam, near the lamp: the lane next to it
      {54, 12, 2, true},    // inside the beam's edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lists(grid, c.x, c.z, c.light), c.listed) << "light " << c.light << " at " << c.x << ", " << c.z;
  }
  EXPECT_EQ(listedAt(grid, 0, 0), std::vector<int>{1}) << "the sun shines everywhere, outside the grid";
}

TEST(LightGridBuilder, ACrowdedCellKeepsItsStrongestLights) {
  std::vector<LightData> lights{sun()};
  for (int i = 0; i < 12; ++i) lights.push_back(point({0, 1, 0}, 10, static_cast<float>((i * 5) % 12 + 1)));
  LightGrid grid;
  LightGridBuilder().build(lights, 1, grid);
  const std::vector<int> listed = listedAt(grid, 0, 0);
  ASSERT_EQ(listed.size(), static_cast<std::size_t>(LightGrid::kSlots));
  std::vector<float> kept;
  for (int light : listed) kept.push_back(lights[static_cast<std::size_t>(light)].color.r);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<float>{5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(LightGridBuilder, WithoutLocalLightsTheGridIsEmpty) {
  LightGrid grid;
  LightGridBuilder builder;
  builder.build({sun(), point({0, 0, 0}, 5)}, 1, grid);
  EXPECT_GT(grid.columns, 0);
  builder.build({sun()}, 1, grid);  // the same builder and grid, a frame later
  EXPECT_EQ(grid.columns, 0);
  EXPECT_EQ(grid.rows, 0);
  EXPECT_TRUE(grid.slots.empty());
}

}  // namespace
