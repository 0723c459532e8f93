/*
 * Sorts local lights into a flat grid over world x and z, so that each cell lists the strongest
 * lights reaching it. One pass over the lights finds the area they cover and sets the cell size; a
 * second enters each light in the cells it touches. Slots hold light numbers, strongest first, and
 * weights_ mirrors them entry by entry during the build, so the two must be shifted together.
 */
#include "desktop/LightGridBuilder.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

float brightness(const LightData& light) { return std::max({light.color.r, light.color.g, light.color.b}); }

struct Reach {
  vec2 center;  // world x and z
  float radius;
};

// Where a light can shine: its range around it, or for a spot the smallest sphere
// around its cone, which leaves out the ground behind and beside a head lamp.
Reach reachOf(const LightData& light) {
  const float range = light.color.w;
  const vec3 at{light.position};
  if (light.position.w != 2.0f) return {{at.x, at.z}, range};
  const float cosine = std::clamp(light.direction.w, 0.0f, 1.0f);
  const vec3 axis{light.direction};
  // Past a half angle of 45 degrees the sphere sits on the centre of the cone's rim: cosine 0.5
  // and range 10 give a centre 5 along the axis and a radius of 8.66.
  if (cosine < 0.7071f) {
    const vec3 center = at + axis * (range * cosine);
    return {{center.x, center.z}, range * std::sqrt(1.0f - cosine * cosine)};
  }
  // For a narrow cone the sphere passes through the tip and the rim: cosine 0.8 and range 10 give
  // a radius of 6.25 instead of 10.
  const float half = range / (2.0f * cosine);
  const vec3 center = at + axis * half;
  return {{center.x, center.z}, half};
}

}  // namespace

void LightGridBuilder::build(const std::vector<LightData>& lights, std::size_t first, LightGrid& grid) {
  grid.columns = grid.rows = 0;
  grid.slots.clear();
  if (first >= lights.size()) return;
  vec2 low{INFINITY}, high{-INFINITY};
  for (std::size_t i = first; i < lights.size(); ++i) {
    const Reach reach = reachOf(lights[i]);
    low = glm::min(low, reach.center - reach.radius);
    high = glm::max(high, reach.center + reach.radius);
  }
  const vec2 extent = high - low;
  grid.origin = low;
  // Cells are square, so the axis that needs the larger cell decides; the minimum also keeps the
  // size above zero.
  grid.cellSize = std::max({extent.x / kMaxColumns, extent.y / kMaxRows, kSmallestCell});
  grid.columns = std::clamp(static_cast<int>(std::ceil(extent.x / grid.cellSize)), 1, kMaxColumns);
  grid.rows = std::clamp(static_cast<int>(std::ceil(extent.y / grid.cellSize)), 1, kMaxRows);
  const auto cells = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
  grid.slots.assign(cells * LightGrid::kSlots, 0);
  weights_.assign(cells * LightGrid::kSlots, 0.0f);

  const float cell = grid.cellSize;
  for (std::size_t i = first; i < lights.size(); ++i) {
    const LightData& light = lights[i];
    const float range = light.color.w;
    const vec2 at = vec2{light.position.x, light.position.z} - grid.origin;
    const Reach reach = reachOf(light);
    const vec2 center = reach.center - grid.origin;
    const int column0 = std::max(static_cast<int>(std::floor((center.x - reach.radius) / cell)), 0);
    const int column1 = std::min(static_cast<int>(std::floor((center.x + reach.radius) / cell)), grid.columns - 1);
    const int row0 = std::max(static_cast<int>(std::floor((center.y - reach.radius) / cell)), 0);
    const int row1 = std::min(static_cast<int>(std::floor((center.y + reach.radius) / cell)), grid.rows - 1);
    const float strength = brightness(light);
    // Zero marks an empty slot, so light i is stored as i + 1, counted from the start of the whole
    // list, not from first. The number has to fit in a byte.
    const auto slot = static_cast<std::uint8_t>(i + 1);
    for (int row = row0; row <= row1; ++row) {
      const float z0 = static_cast<float>(row) * cell;
      // Distance along z from the light to the cell, 0 inside it: for a cell from 8 to 12, a light
      // at 5 gives 3 and one at 14 gives 2.
      const float dz = std::max({z0 - at.y, 0.0f, at.y - z0 - cell});
      const float reachDz = std::max({z0 - center.y, 0.0f, center.y - z0 - cell});
      for (int column = column0; column <= column1; ++column) {
        const float x0 = static_cast<float>(column) * cell;
        const float dx = std::max({x0 - at.x, 0.0f, at.x - x0 - cell});
        const float reachDx = std::max({x0 - center.x, 0.0f, center.x - x0 - cell});
        const float squared = dx * dx + dz * dz;
        // This also skips a light of range 0 before the division below.
        if (squared >= range * range || reachDx * reachDx + reachDz * reachDz >= reach.radius * reach.radius) continue;
        // What the light gives the nearest point of the cell, by the shader's fall-off.
        const float fall = 1.0f - std::sqrt(squared) / range;
        const float weight = strength * fall * fall;
        const std::size_t base = (static_cast<std::size_t>(row) * grid.columns + column) * LightGrid::kSlots;
        std::uint8_t* slots = grid.slots.data() + base;
        float* weights = weights_.data() + base;
        // Walks up from the weakest entry: a weight of 0.6 against 0.9, 0.5, 0.2 lands at index 1.
        // On a tie the earlier light stays ahead.
        int k = LightGrid::kSlots;
        while (k > 0 && (slots[k - 1] == 0 || weights[k - 1] < weight)) --k;
        if (k == LightGrid::kSlots) continue;  // full of stronger lights
        std::copy_backward(slots + k, slots + LightGrid::kSlots - 1, slots + LightGrid::kSlots);
        std::copy_backward(weights + k, weights + LightGrid::kSlots - 1, weights + LightGrid::kSlots);
        slots[k] = slot;
        weights[k] = weight;
      }
    }
  }
}

}  // namespace desktop
