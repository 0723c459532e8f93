/*
 * Halves an image again and again, each round reading the level made by the round before, and
 * returns the halves without the full-size image; a 1x1 image gives an empty list.
 */
#include "desktop/render/MipLevels.h"

#include <algorithm>

namespace desktop {

std::vector<MipLevel> mipLevels(int width, int height, int channels, const std::uint8_t* pixels) {
  std::vector<MipLevel> levels;
  int w = width, h = height;
  const std::uint8_t* from = pixels;
  while (w > 1 || h > 1) {
    MipLevel level{std::max(1, w / 2), std::max(1, h / 2), {}};
    level.pixels.resize(static_cast<std::size_t>(level.width) * level.height * channels);
    const auto at = [&](int x, int y, int c) {
      // The clamp repeats the last row or column once a side is down to 1. Of 5 columns the two
      // halves read 0 to 3.
      return from[(static_cast<std::size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)) * channels + c];
    };
    for (int y = 0; y < level.height; ++y) {
      for (int x = 0; x < level.width; ++x) {
        for (int c = 0; c < channels; ++c) {
          const int sum =
              at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
          // Adding 2 rounds to the nearest: a sum of 6 gives 2, where plain division gives 1.
          level.pixels[(static_cast<std::size_t>(y) * level.width + x) * channels + c] =
              static_cast<std::uint8_t>((sum + 2) / 4);
        }
      }
    }
    levels.push_back(std::move(level));
    w = levels.back().width;
    h = levels.back().height;
    from = levels.back().pixels.data();
  }
  return levels;
}

}  // namespace desktop
