/*
 * Draws images pixel by pixel into RGBA buffers. make picks the picture by name; the cracked glass
 * goes through Canvas, which lays soft strokes over a transparent image, while the dot writes its
 * alpha directly. The cracks come from a generator seeded by the caller, so repeating a seed
 * repeats the pattern.
 */
#include "desktop/render/ProceduralImages.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace desktop {

namespace {

struct Canvas {
  Image& image;
  void plot(int x, int y, float alpha, float brightness) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    const auto level = static_cast<std::uint8_t>(std::clamp(brightness, 0.0f, 1.0f) * 255.0f);
    // Keeping the larger value instead of adding leaves the overlapping stamps of one line no
    // brighter than a single stamp.
    p[0] = std::max(p[0], level);
    p[1] = std::max(p[1], level);
    p[2] = std::max(p[2], static_cast<std::uint8_t>(std::min(255, level + 10)));
    p[3] = std::max(p[3], static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  }
  // A line of `width` pixels with soft edges.
  void line(float x0, float y0, float x1, float y1, float width, float alpha) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Two stamps per pixel of length leave no gaps, and a minimum of one step keeps t from
    // dividing by zero.
    const int steps = std::max(1, static_cast<int>(length * 2));
    for (int s = 0; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      const int r = static_cast<int>(std::ceil(width));
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
          // At width 2.6 a pixel is fully covered up to 0.8 from the centre and not at all from
          // 1.8 on.
          const float cover = std::clamp(width * 0.5f + 0.5f - d, 0.0f, 1.0f);
          if (cover > 0) plot(static_cast<int>(x) + dx, static_cast<int>(y) + dy, alpha * cover, 0.75f + 0.25f * cover);
        }
      }
    }
  }
};

}  // namespace

Image ProceduralImages::make(const std::string& name) {
  if (name == "glass_cracked") return crackedGlass(512, 7);
  if (name == "particle") return softDot(64);
  return {};
}

Image ProceduralImages::crackedGlass(int size, std::uint32_t seed) {
  Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
  Canvas canvas{image};
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float cx = size * 0.56f, cy = size * 0.48f;
  // A milky star where the glass was struck.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - cx, y - cy) / (size * 0.06f);
      // The star is evenly milky out to 3% of the size and fades to nothing at 9%.
      if (d < 1.5f) canvas.plot(x, y, 0.55f * std::clamp(1.5f - d, 0.0f, 1.0f), 0.9f);
    }
  }
  // Radial cracks that wander and fork, then rings that join them.
  const int rays = 14;
  std::vector<std::vector<std::pair<float, float>>> rayPoints(rays);
  for (int r = 0; r < rays; ++r) {
    // The jitter stays within 0.6 of a sector, so the rays start in order around the centre and
    // ray r + 1 is the neighbour that the rings join to ray r.
    float angle = (r + unit(rng) * 0.6f) * 6.2831853f / rays;
    float x = cx, y = cy;
    float width = 2.6f;
    const float reach = size * (0.45f + 0.5f * unit(rng));
    for (float travelled = 0; travelled < reach;) {
      const float step = size * (0.03f + 0.04f * unit(rng));
      angle += (unit(rng) - 0.5f) * 0.5f;
      const float nx = x + std::cos(angle) * step, ny = y + std::sin(angle) * step;
      canvas.line(x, y, nx, ny, width, 0.9f);
      if (unit(rng) < 0.18f) {
        const float forkAngle = angle + (unit(rng) < 0.5f ? -0.7f : 0.7f);
        canvas.line(nx, ny, nx + std::cos(forkAngle) * step * 2, ny + std::sin(forkAngle) * step * 2, width * 0.6f,
                    0.7f);
      }
      x = nx;
      y = ny;
      travelled += step;
      width = std::max(1.0f, width * 0.93f);
      rayPoints[r].emplace_back(x, y);
    }
  }
  for (int ring = 1; ring <= 3; ++ring) {
    for (int r = 0; r < rays; ++r) {
      const auto& a = rayPoints[r];
      const auto& b = rayPoints[(r + 1) % rays];
      // The rings join points 2, 4 and 6 of neighbouring rays. The shortest reach is 0.45 of the
      // size and the longest step 0.07, so a ray has at least 7 points.
      const std::size_t k = static_cast<std::size_t>(ring * 2);
      if (a.size() > k && b.size() > k && unit(rng) < 0.8f)
        canvas.line(a[k].first, a[k].second, b[k].first, b[k].second, 1.4f, 0.6f);
    }
  }
  return image;
}

Image ProceduralImages::softDot(int size) {
  Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
  const float centre = (size - 1) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The divisor is 31.5 for a size of 64 and 0 for a size of 1, so the size must be above 1.
      const float d = std::hypot(x - centre, y - centre) / centre;
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      // Only alpha varies; the colour stays white up to the corners. Halfway out alpha is 0.5
      // squared, a quarter.
      image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * a * 255.0f);
    }
  }
  return image;
}

}  // namespace desktop
