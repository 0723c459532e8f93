#include "desktop/render/LightGridBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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
  if (cosine < 0.7071f) {
    const vec3 center = at + axis * (range * cosine);
    return {{center.x, center.z}, range * std::sqrt(1.0f - cosine * cosine)};
  }
  const float half = range / (2.0f * cosine);
  const vec3 center = at + axis * half;
  return {{center.x, center.z}, half};
}

// Seen from above, a spot's cone is a wedge from the lamp along its axis, as wide as
// the cone's silhouette: a head lamp's beam is a long thin triangle down its lane, not
// the disc around it. None when the cone takes in the vertical (a lamp shining down).
struct Wedge {
  vec2 apex, axis;
  float sine, cosine;  // of the silhouette's half angle, a little wider for rounding
};
std::optional<Wedge> wedgeOf(const LightData& light) {
  if (light.position.w != 2.0f) return std::nullopt;
  const vec2 axis{light.direction.x, light.direction.z};
  const float across = glm::length(axis);  // of the unit axis, along the ground
  const float edge = std::clamp(light.direction.w, 0.0f, 1.0f);
  const float sine = std::sqrt(1.0f - edge * edge) / std::max(across, 1e-6f);
  if (edge <= 0 || sine >= 0.999f) return std::nullopt;
  const float half = std::asin(sine) + 1e-3f;
  return Wedge{{light.position.x, light.position.z}, axis / across, std::sin(half), std::cos(half)};
}

// Whether the wedge may come within `slack` of `point`: the point lies no farther than
// that outside the line of the wedge's nearer edge (nearer than the wedge itself).
bool meets(const Wedge& wedge, const vec2& point, float slack) {
  const vec2 v = point - wedge.apex;
  const float along = glm::dot(v, wedge.axis);
  const float aside = std::fabs(v.x * wedge.axis.y - v.y * wedge.axis.x);
  return aside * wedge.cosine - along * wedge.sine <= slack;
}

// What `light` gives the point of the cell at `corner` nearest to it, by the shader's
// fall-off: how a crowded cell picks the lights it keeps.
float weightIn(const LightData& light, const vec2& origin, const vec2& corner, float cell) {
  const vec2 at = vec2{light.position.x, light.position.z} - origin;
  const float dx = std::max({corner.x - at.x, 0.0f, at.x - corner.x - cell});
  const float dz = std::max({corner.y - at.y, 0.0f, at.y - corner.y - cell});
  const float fall = 1.0f - std::sqrt(dx * dx + dz * dz) / light.color.w;
  return brightness(light) * fall * fall;
}

// The columns whose cells [c, c + 1) x cell meet the open interval (low, high).
std::pair<int, int> columnsMeeting(float low, float high, float cell, int columns) {
  return {std::max(static_cast<int>(std::floor(low / cell)), 0),
          std::min(static_cast<int>(std::ceil(high / cell)) - 1, columns - 1)};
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
  grid.cellSize = std::max({extent.x / kMaxColumns, extent.y / kMaxRows, kSmallestCell});
  grid.columns = std::clamp(static_cast<int>(std::ceil(extent.x / grid.cellSize)), 1, kMaxColumns);
  grid.rows = std::clamp(static_cast<int>(std::ceil(extent.y / grid.cellSize)), 1, kMaxRows);
  const auto cells = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
  grid.slots.assign(cells * LightGrid::kSlots, 0);
  counts_.assign(cells, 0);

  const float cell = grid.cellSize;
  for (std::size_t i = first; i < lights.size(); ++i) {
    const LightData& light = lights[i];
    const float range = light.color.w;
    const vec2 at = vec2{light.position.x, light.position.z} - grid.origin;
    const Reach reach = reachOf(light);
    const vec2 center = reach.center - grid.origin;
    const std::optional<Wedge> wedge = wedgeOf(light);
    // A cell meets the wedge when its middle comes within half its diagonal (and a hair).
    const float slack = cell * 0.7072f + 1e-2f;
    const int row0 = std::max(static_cast<int>(std::floor((center.y - reach.radius) / cell)), 0);
    const int row1 = std::min(static_cast<int>(std::floor((center.y + reach.radius) / cell)), grid.rows - 1);
    const auto slot = static_cast<std::uint8_t>(i + 1);
    for (int row = row0; row <= row1; ++row) {
      // A cell is reached when both the range and the reach meet it: on this row, the
      // columns within the half-widths of both circles over the row's band of z.
      const float z0 = static_cast<float>(row) * cell;
      const float dz = std::max({z0 - at.y, 0.0f, at.y - z0 - cell});
      const float reachDz = std::max({z0 - center.y, 0.0f, center.y - z0 - cell});
      if (dz >= range || reachDz >= reach.radius) continue;
      const float half = std::sqrt(range * range - dz * dz);
      const float reachHalf = std::sqrt(reach.radius * reach.radius - reachDz * reachDz);
      const auto [rangeFirst, rangeLast] = columnsMeeting(at.x - half, at.x + half, cell, grid.columns);
      const auto [reachFirst, reachLast] =
          columnsMeeting(center.x - reachHalf, center.x + reachHalf, cell, grid.columns);
      const int last = std::min(rangeLast, reachLast);
      for (int column = std::max(rangeFirst, reachFirst); column <= last; ++column) {
        const vec2 middle = grid.origin + vec2{(static_cast<float>(column) + 0.5f) * cell, z0 + 0.5f * cell};
        if (wedge && !meets(*wedge, middle, slack)) continue;
        const std::size_t index = static_cast<std::size_t>(row) * grid.columns + column;
        std::uint8_t* slots = grid.slots.data() + index * LightGrid::kSlots;
        if (counts_[index] < LightGrid::kSlots) {
          slots[counts_[index]++] = slot;
          continue;
        }
        // Full: the weakest of the nine goes.
        const vec2 corner{static_cast<float>(column) * cell, z0};
        int weakest = 0;
        float weakestWeight = INFINITY;
        for (int k = 0; k < LightGrid::kSlots; ++k) {
          const float weight = weightIn(lights[slots[k] - 1u], grid.origin, corner, cell);
          if (weight < weakestWeight) {
            weakest = k;
            weakestWeight = weight;
          }
        }
        if (weightIn(light, grid.origin, corner, cell) > weakestWeight) slots[weakest] = slot;
      }
    }
  }
}

}  // namespace desktop
