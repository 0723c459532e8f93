#pragma once

#include <vector>

#include "desktop/render/RenderFrame.h"

namespace desktop {

// Sorts a pass's local lights into the cells of a ground grid, so that a lit fragment
// weighs only the few lights that can reach it instead of all of them. A light reaches
// a cell when its range meets the cell's column at any height; a crowded cell keeps the
// lights that shine strongest on it.
class LightGridBuilder {
 public:
  // Cells small beside a tail lamp's reach; the texture (a texel a cell) within the
  // smallest that GL ES allows.
  static constexpr int kMaxColumns = 256;
  static constexpr int kMaxRows = 1024;
  static constexpr float kSmallestCell = 2.0f;  // metres

  // Fills `grid` from `lights[first..]`, the point and spot lights of a pass.
  void build(const std::vector<LightData>& lights, std::size_t first, LightGrid& grid);

 private:
  std::vector<std::uint8_t> counts_;  // lights listed per cell
};

}  // namespace desktop
