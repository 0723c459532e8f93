/*
 * Checks the two overlap structures of the physics code against answers found by simpler means.
 * AabbTree is run beside a vector of the same boxes: after each round of moves and removals, box
 * queries and ray casts must give the same items as a scan of that vector, with slabEntry as the
 * ray test on both sides. OrientedBox::overlaps is checked against a table of placed boxes built
 * by turnedBox, asked from both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/AabbTree.h"
#include "engine/physics/OrientedBox.h"

using engine::AabbTree;
using engine::Bounds;
using engine::OrientedBox;
using engine::vec3;

namespace {

// Cuts the ray's stretch from 0 to reach down to the part inside the box on each axis in turn, and
// returns where that part begins, or -1 if nothing is left. For a box from z 4 to 6 and a ray from
// the origin along +z, a reach of 10 gives 4, while a reach of 3 gives -1. An origin inside the
// box gives 0.
float slabEntry(const Bounds& box, const vec3& origin, const vec3& direction, float reach) {
  float enter = 0, leave = reach;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these two faces is between them for its whole length or not at all;
    // dividing by a zero direction could give NaN.
    if (std::fabs(direction[i]) < 1e-12f) {
      if (origin[i] < box.min[i] || origin[i] > box.max[i]) return -1;
      continue;
    }
    float a = (box.min[i] - origin[i]) / direction[i];
    float b = (box.max[i] - origin[i]) / direction[i];
    // A ray running towards negative coordinates meets the max face first.
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
  }
  return enter <= leave ? enter : -1;
}

// The tree against a plain scan, through inserts, moves and removals.
TEST(AabbTree, FindsExactlyWhatAPlainScanFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> along(0, 2000), across(0, 20), up(0, 3), extent(0.5f, 6), nudge(-1.5f, 1.5f);
  AabbTree tree;
  struct Item {
    Bounds box;
    int leaf = -1;
  };
  std::vector<Item> items;
  auto randomBox = [&] {
    const vec3 centre(across(random), up(random), along(random));
    const vec3 half(extent(random) * 0.5f, extent(random) * 0.3f, extent(random));
    return Bounds{centre - half, centre + half};
  };
  for (int i = 0; i < 300; ++i) {
    items.push_back({randomBox()});
    // The tree hands this index back in its callbacks, so removed items stay in the vector and
    // only lose their leaf; erasing them would shift the others.
    items.back().leaf = tree.insert(items.back().box, i);
  }
  for (int round = 0; round < 20; ++round) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].leaf < 0) continue;
      if (i % 7 == static_cast<std::size_t>(round % 7)) {
        const vec3 move(nudge(random), 0, nudge(random) * 4);
        items[i].box = {items[i].box.min + move, items[i].box.max + move};
        // The leaf is not read back, so the tests rely on it still naming the item after the
        // update.
        tree.update(items[i].leaf, items[i].box, move);
      } else if (i % 53 == static_cast<std::size_t>(round)) {
        // Five items go each round: 53, 106, 159, 212 and 265, plus the round number. The item
        // whose index equals the round is moved by the branch above instead, so 200 of the 300 are
        // left at the end.
        tree.remove(items[i].leaf);
        items[i].leaf = -1;
      }
    }
    EXPECT_LT(tree.height(), 24);  // balanced: about log2(300) * 2 at worst
    for (int query = 0; query < 25; ++query) {
      const Bounds probe = randomBox();
      std::vector<int> expected, found;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].leaf >= 0 && items[i].box.intersects(probe)) expected.push_back(static_cast<int>(i));
      }
      tree.query(probe, [&](int item) {
        // The tree may offer items that miss the probe, so they are filtered by their exact box. A
        // missed item or one offered twice still fails the comparison.
        if (items[item].box.intersects(probe)) found.push_back(item);
      });
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, expected);

      const vec3 origin(across(random), up(random), along(random));
      const vec3 direction = glm::normalize(vec3(nudge(random) * 0.2f, nudge(random) * 0.05f, 1));
      const float reach = 30 + across(random) * 1.5f;
      expected.clear();
      found.clear();
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].leaf >= 0 && slabEntry(items[i].box, origin, direction, reach) >= 0) {
          expected.push_back(static_cast<int>(i));
        }
      }
      tree.raycast(origin, direction, reach, [&](int item, float current) {
        if (slabEntry(items[item].box, origin, direction, current) >= 0) found.push_back(item);
        // Handing back the current reach leaves the ray at full length, so all hits are collected
        // and not just the nearest.
        return current;
      });
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, expected);
    }
  }
}

OrientedBox turnedBox(const vec3& centre, const vec3& half, float yawDegrees) {
  OrientedBox box;
  box.center = centre;
  box.halfExtents = half;
  const glm::mat3 basis = glm::mat3_cast(engine::angleAxis(yawDegrees, engine::kUp));
  // A glm matrix is indexed by column, and column i of a rotation is where it takes unit axis i.
  for (int i = 0; i < 3; ++i) box.axes[i] = basis[i];
  return box;
}

TEST(OrientedBox, OverlapsOnlyWhenNoAxisSeparatesThem) {
  struct Case {
    const char* what;
    OrientedBox other;
    bool overlaps;
  };
  const OrientedBox unit = turnedBox({0, 0, 0}, {1, 1, 1}, 0);
  const Case cases[] = {
      {"apart along x", turnedBox({2.1f, 0, 0}, {1, 1, 1}, 0), false},
      {"faces touching", turnedBox({2, 0, 0}, {1, 1, 1}, 0), true},
      {"inside", turnedBox({0.2f, 0, 0}, {0.1f, 0.1f, 0.1f}, 0), true},
      // A diamond's corner reaches 1.41 from its centre: it meets the box at 2.3, not at 2.5.
      {"turned corner reaching in", turnedBox({2.3f, 0, 0}, {1, 1, 1}, 45), true},
      {"turned corner short of it", turnedBox({2.5f, 0, 0}, {1, 1, 1}, 45), false},
      // Diagonally off the box's corner: only the diamond's own face axis separates them.
      {"diamond off the corner", turnedBox({2.1f, 0, 2.1f}, {1, 1, 1}, 45), false},
      {"diamond onto the corner", turnedBox({1.6f, 0, 1.6f}, {1, 1, 1}, 45), true},
      {"far diagonal", turnedBox({3, 0, 3}, {1, 1, 1}, 0), false},
      // Centred inside one box and far out of it: each box's own test gives the same answer.
      {"a long turned bar centred inside", turnedBox({0.9f, 0, 0}, {5, 0.1f, 0.1f}, 30), true},
      {"a small box centred past a face, reaching in", turnedBox({1.05f, 0, 0}, {0.1f, 0.1f, 0.1f}, 0), true},
      {"a small box centred on a face", turnedBox({1, 0, 0}, {0.1f, 0.1f, 0.1f}, 20), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unit.overlaps(c.other), c.overlaps) << c.what;
    EXPECT_EQ(c.other.overlaps(unit), c.overlaps) << c.what;
  }
}

}  // namespace
