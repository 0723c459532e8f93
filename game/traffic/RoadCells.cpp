/*
 * Indexes things by the z range they cover, in a ring of cells. The span stored for each id
 * records which cells hold it, so cells and span must change together. reset() has to run before
 * place(), because it sizes the span list.
 */
#include "game/traffic/RoadCells.h"

#include <algorithm>

namespace {
// Far beyond any road: past this a cell number is not counted.
constexpr float kFarthest = 1e12f;

void drop(std::vector<std::uint32_t>& ids, std::uint32_t id) {
  const auto at = std::find(ids.begin(), ids.end(), id);
  // Order does not matter in a cell, so the last id fills the gap.
  if (at == ids.end()) return;
  *at = ids.back();
  ids.pop_back();
}
}  // namespace

void RoadCells::reset(std::size_t count) {
  for (std::vector<std::uint32_t>& cell : cells_) cell.clear();
  everywhere_.clear();
  spans_.assign(count, Span{});
}

RoadCells::Span RoadCells::spanOf(float minZ, float maxZ) {
  Span span;
  span.placed = true;
  // The test is negated so that a NaN bound also ends up here.
  if (!(std::abs(minZ) < kFarthest && std::abs(maxZ) < kFarthest && minZ <= maxZ)) {
    span.everywhere = true;
    return span;
  }
  // A power of two: multiplying by its inverse is the division, to the bit.
  constexpr float kPerLength = 1.0f / kCellLength;
  // Rounding down keeps cells even below zero: -3 falls in cell -1, 20 in cell 2.
  span.first = static_cast<std::int64_t>(std::floor(minZ * kPerLength));
  span.last = static_cast<std::int64_t>(std::floor(maxZ * kPerLength));
  // A longer span would enter the same cell twice.
  span.everywhere = span.last - span.first + 1 >= kCellCount;
  return span;
}

void RoadCells::place(std::uint32_t id, float minZ, float maxZ) {
  const Span now = spanOf(minZ, maxZ);
  Span& was = spans_[id];
  if (was.placed && was.everywhere == now.everywhere &&
      (now.everywhere || (was.first == now.first && was.last == now.last)))
    return;
  if (was.placed) {
    if (was.everywhere) {
      drop(everywhere_, id);
    } else {
      for (std::int64_t cell = was.first; cell <= was.last; ++cell) drop(cells_[slot(cell)], id);
    }
  }
  take(id, now);
  was = now;
}

void RoadCells::take(std::uint32_t id, const Span& span) {
  if (span.everywhere) {
    everywhere_.push_back(id);
    return;
  }
  for (std::int64_t cell = span.first; cell <= span.last; ++cell) cells_[slot(cell)].push_back(id);
}
