#include <gtest/gtest.h>

#include <cmath>

#include "desktop/render/GroundWindow.h"

namespace {

using desktop::TexelRect;
using engine::vec3;

struct Case {
  const char* name;
  vec3 eye, forward, up;
  float hiddenFrom;
  TexelRect expected;
};

// A camera with a 60 degree field of view, square, its far plane 100 away, over a grid
// of 100 x 100 texels with a margin of 2.
TexelRect windowOf(const Case& c) {
  const float far = 100, half = std::tan(glm::radians(30.0f)) * far;
  const vec3 forward = glm::normalize(c.forward), up = glm::normalize(c.up);
  const vec3 right = glm::cross(up, forward);  // left-handed: x right, y up, z ahead
  return desktop::groundWindow(c.eye, forward * far, right * half, up * half, c.hiddenFrom, 100, 100, 2);
}

TEST(GroundWindow, CoversTheScreenWhereTheGroundShowsAndNoMore) {
  // Level at height 2, the horizon a hair below the middle: the ground is seen where the
  // ray's fall over the 100 to the far plane passes 2, from 0.0346 of the half height
  // down (the 49th row of 100), plus the margin.
  const Case cases[] = {
      {"level", {0, 2, 0}, {0, 0, 1}, {0, 1, 0}, 1, {0, 0, 100, 51}},
      {"level, fog hides the ground past a tenth of the way", {0, 2, 0}, {0, 0, 1}, {0, 1, 0}, 0.1f, {0, 0, 100, 35}},
      {"looking down", {0, 2, 0}, {0, -1, 0}, {0, 0, 1}, 1, {0, 0, 100, 100}},
      {"looking up at the sky", {0, 2, 0}, {0, 1, 1}, {0, 1, -1}, 1, {}},
      {"below the ground, looking level", {0, -2, 0}, {0, 0, 1}, {0, 1, 0}, 1, {0, 49, 100, 51}},
  };
  for (const Case& c : cases) {
    const TexelRect got = windowOf(c);
    if (c.expected.empty()) {
      EXPECT_TRUE(got.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_EQ(got.y, c.expected.y) << c.name;
    EXPECT_EQ(got.width, c.expected.width) << c.name;
    EXPECT_EQ(got.height, c.expected.height) << c.name;
  }
}

TEST(GroundWindow, ATiltedHorizonKeepsEveryColumnAndRowItCrosses) {
  // Rolled 30 degrees: the horizon runs across the screen at a slant, and the window is
  // the box round the part below it.
  const float roll = glm::radians(30.0f);
  const Case rolled{"rolled", {0, 2, 0}, {0, 0, 1}, {std::sin(roll), std::cos(roll), 0}, 1, {}};
  const TexelRect got = windowOf(rolled);
  EXPECT_EQ(got.x, 0);
  EXPECT_EQ(got.y, 0);
  EXPECT_EQ(got.width, 100);
  EXPECT_GT(got.height, 51) << "the slant lifts one end of the horizon";
  EXPECT_LT(got.height, 100) << "and lowers the other";
}

}  // namespace
