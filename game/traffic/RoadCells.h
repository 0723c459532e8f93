#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// Things numbered 0..n-1 by the stretch of road (z) they cover, in a ring of cells: a
// question about a short stretch looks only at what lies in its few cells, however
// many things are on the road. Things a ring's length apart share cells; whoever asks
// tests each one it is shown, so sharing costs a test, never an answer. A thing that
// covers more than the ring, or lies where no cell can be counted, is in every cell.
class RoadCells {
 public:
  static constexpr float kCellLength = 8.0f;  // a power of two (see spanOf)
  static constexpr int kCellCount = 64;

  // Empties the cells for things 0..count-1, none of them placed.
  void reset(std::size_t count);
  // Places a thing, moving it when it was placed before.
  void place(std::uint32_t id, float minZ, float maxZ);

  // Whether `test` holds for one of the things that may cover [minZ, maxZ]; each is shown
  // at least once.
  template <class Test>
  bool any(float minZ, float maxZ, Test&& test) const {
    for (std::uint32_t id : everywhere_) {
      if (test(id)) return true;
    }
    const Span span = spanOf(minZ, maxZ);
    const std::int64_t last = span.everywhere ? kCellCount - 1 : span.last;
    for (std::int64_t cell = span.everywhere ? 0 : span.first; cell <= last; ++cell) {
      for (std::uint32_t id : cells_[slot(cell)]) {
        if (test(id)) return true;
      }
    }
    return false;
  }

 private:
  struct Span {
    std::int64_t first = 0, last = -1;
    bool everywhere = false;
    bool placed = false;
  };
  static Span spanOf(float minZ, float maxZ);
  static int slot(std::int64_t cell) { return static_cast<int>(((cell % kCellCount) + kCellCount) % kCellCount); }
  void take(std::uint32_t id, const Span& span);

  std::vector<std::uint32_t> cells_[kCellCount];
  std::vector<std::uint32_t> everywhere_;
  std::vector<Span> spans_;
};
