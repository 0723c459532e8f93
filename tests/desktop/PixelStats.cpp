/*
 * Turns rendered images into a few numbers that tests can compare: averaged colours, brightness
 * spread and the share of changed pixels. It also builds contact sheets and saves pictures for
 * viewing. Images hold four bytes a pixel with the bottom row first, and the colour figures ignore
 * the fourth byte.
 */
#include "tests/desktop/PixelStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "desktop/render/Screenshot.h"

namespace pixels {

// Fractions are cut off and positions outside are moved to the nearest edge pixel, so a point off
// the screen still gives a colour. The image must have at least one pixel.
Rgb at(const desktop::Image& image, engine::vec2 pixel) {
  const int x = std::clamp(static_cast<int>(pixel.x), 0, image.width - 1);
  const int y = std::clamp(static_cast<int>(pixel.y), 0, image.height - 1);
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// Averages a square of 2 * radius + 1 pixels a side: radius 2 gives 25 samples. At the border the
// edge pixels are counted repeatedly. The radius must not be negative, or there is nothing to
// divide by.
Rgb around(const desktop::Image& image, engine::vec2 pixel, int radius) {
  Rgb sum{0, 0, 0};
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const Rgb c = at(image, pixel + engine::vec2(dx, dy));
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      ++n;
    }
  }
  return {sum.r / n, sum.g / n, sum.b / n};
}

// Corners are fractions of the image and the far ones are excluded: 0.25 to 0.5 of 1280 covers
// columns 320 to 639. An empty region gives black.
Rgb region(const desktop::Image& image, float x0, float y0, float x1, float y1) {
  Rgb sum{0, 0, 0};
  int n = 0;
  for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
    for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
      const Rgb c = at(image, {x, y});
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      ++n;
    }
  }
  return n == 0 ? sum : Rgb{sum.r / n, sum.g / n, sum.b / n};
}

// Standard deviation of the brightness, found in one pass. Half the pixels at 0 and half at 100
// give mean 50, mean square 5000 and spread 50. The image must not be empty and mean must not be
// null.
double luminanceSpread(const desktop::Image& image, double* mean) {
  double sum = 0, squares = 0;
  const std::size_t n = image.rgba.size() / 4;
  for (std::size_t i = 0; i < n; ++i) {
    const double l = 0.3 * image.rgba[4 * i] + 0.59 * image.rgba[4 * i + 1] + 0.11 * image.rgba[4 * i + 2];
    sum += l;
    squares += l * l;
  }
  *mean = sum / n;
  // Rounding can push the difference slightly below zero for an even image, and the root of that
  // would not be a number.
  return std::sqrt(std::max(0.0, squares / n - *mean * *mean));
}

double changedShare(const desktop::Image& a, const desktop::Image& b, int threshold) {
  // Images of different sizes are compared only over the bytes that both have.
  const std::size_t n = std::min(a.rgba.size(), b.rgba.size()) / 4;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[4 * i + c] - b.rgba[4 * i + c]);
    // Strictly more than the threshold: three channels each off by 10 make 30, which does not
    // count at a threshold of 30.
    changed += d > threshold ? 1 : 0;
  }
  return n == 0 ? 0.0 : static_cast<double>(changed) / static_cast<double>(n);
}

desktop::Image sheet(const std::vector<desktop::Image>& images, int columns, int shrink) {
  if (images.empty() || columns <= 0 || shrink <= 0) return {};
  const int w = images.front().width / shrink, h = images.front().height / shrink;
  // Rounds up, so 7 images in 3 columns take (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
  desktop::Image out{w * columns, h * rows,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(w * columns) * h * rows * 4, 255)};
  for (std::size_t k = 0; k < images.size(); ++k) {
    // The first image at the top left; rows are stored bottom first.
    const int ox = static_cast<int>(k) % columns * w, oy = (rows - 1 - static_cast<int>(k) / columns) * h;
    // Cells take the first image's size. A larger image is cut off and a smaller one leaves the
    // rest of its cell white.
    for (int y = 0; y < h && y * shrink < images[k].height; ++y) {
      for (int x = 0; x < w && x * shrink < images[k].width; ++x) {
        // Takes one source pixel out of every shrink in both directions, without averaging, so
        // thin lines may vanish.
        const std::size_t from = (static_cast<std::size_t>(y * shrink) * images[k].width + x * shrink) * 4;
        const std::size_t to = (static_cast<std::size_t>(oy + y) * out.width + ox + x) * 4;
        std::copy_n(&images[k].rgba[from], 4, &out.rgba[to]);
      }
    }
  }
  return out;
}

// A failed write marks the test as failed but lets it go on. Using a name again writes to the same
// path.
void keep(const desktop::Image& image, const std::string& name) {
  const std::string path = std::string(SKARVEL_BINARY_DIR) + "/desktop-" + name + ".png";
  std::string error;
  EXPECT_TRUE(desktop::writePng(path, image, &error)) << error;
}

}  // namespace pixels
