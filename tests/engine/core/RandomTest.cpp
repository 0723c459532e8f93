/*
 * Checks that equal seeds give equal sequences, that an integer range leaves out its upper bound,
 * and that an empty or reversed range returns its first argument.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int x = a.range(-3, 4);
    EXPECT_EQ(x, b.range(-3, 4));
    differs |= x != c.range(-3, 4);
    ASSERT_GE(x, -3);
    ASSERT_LT(x, 4);
    seen.insert(x);
    const float f = a.range(2.0f, 5.0f);
    // The other two draw as well, so that all three stay in step for the next integer.
    b.range(2.0f, 5.0f);
    c.range(2.0f, 5.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 5.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(seen.size(), 7u);  // every value of the range comes up
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 2), 5);
}
