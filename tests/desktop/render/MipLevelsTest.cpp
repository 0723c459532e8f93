#include <gtest/gtest.h>

#include "desktop/render/MipLevels.h"

namespace {

using desktop::mipLevels;

TEST(MipLevels, EachLevelHalvesTheOneBeforeWithRoundedAveragesDownToOneTexel) {
  // One channel, 4x2: the left 2x2 block averages 2.5 (rounded up), the right one 101.
  const std::vector<std::uint8_t> base = {0, 4, 100, 101, 2, 4, 102, 101};
  const auto levels = mipLevels(4, 2, 1, base.data());
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].width, 2);
  EXPECT_EQ(levels[0].height, 1);
  EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{3, 101}));
  EXPECT_EQ(levels[1].width, 1);
  EXPECT_EQ(levels[1].height, 1);
  EXPECT_EQ(levels[1].pixels, (std::vector<std::uint8_t>{52}));
}

TEST(MipLevels, ChannelsStayApartAndOddOrSingleTexelSizesEndWell) {
  // RGBA, 3x1 to 1x1 from the first two texels (rows past the edge repeat the last), each channel on its own.
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0};
  const auto levels = mipLevels(3, 1, 4, rgba.data());
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].width, 1);
  EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{128, 128, 0, 255}));
  const std::vector<std::uint8_t> one = {7};
  EXPECT_TRUE(mipLevels(1, 1, 1, one.data()).empty());
  const std::vector<std::uint8_t> square(64 * 64 * 4, 9);
  const auto chain = mipLevels(64, 64, 4, square.data());
  ASSERT_EQ(chain.size(), 6u);  // 32, 16, 8, 4, 2, 1
  EXPECT_EQ(chain.back().pixels, (std::vector<std::uint8_t>{9, 9, 9, 9}));
}

}  // namespace
