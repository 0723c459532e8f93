// Draws the game's icon: a highway running to the horizon with a car seen from behind,
// on a rounded square. Written at build time in every size the icon theme asks for.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Channels run from 0 to 1 with straight alpha: r, g and b are not multiplied by a.
struct Colour {
  float r, g, b, a;
};

// Source-over compositing for straight alpha: the channels are weighted by coverage, then divided
// by the combined alpha. White at alpha 0.5 over opaque black gives 0.5 grey at alpha 1.
Colour mix(Colour under, Colour over) {
  const float a = over.a + under.a * (1 - over.a);
  // Two fully transparent colours would otherwise divide by zero.
  if (a <= 0) return {0, 0, 0, 0};
  auto channel = [&](float u, float o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
  return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b), a};
}

// Inside a rectangle with rounded corners; all in units of the icon's side.
bool inRoundedBox(float x, float y, float left, float top, float right, float bottom, float radius) {
  if (x < left || x > right || y < top || y > bottom) return false;
  // Clamping to the box shrunk by the radius finds the nearest point of that inner box, a corner's
  // centre near a corner. The box must be at least two radii wide and high, as std::clamp needs
  // low <= high. With left and top 0.02 and radius 0.2, the point (0.05, 0.05) is 0.24 from the
  // centre (0.22, 0.22) and so outside.
  const float cx = std::clamp(x, left + radius, right - radius);
  const float cy = std::clamp(y, top + radius, bottom - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Measured from the top edge, as y grows downwards.
constexpr float kHorizon = 0.34f;

// The road's half width at height y, from a point at the horizon to the bottom edge.
float roadHalfWidth(float y) { return 0.02f + (y - kHorizon) / (1 - kHorizon) * 0.46f; }

// Gives the colour of one point, x and y from 0 to 1. Layers are painted back to front, so their
// order decides what covers what; outside the rounded square the point stays transparent.
Colour sample(float x, float y) {
  Colour pixel{0, 0, 0, 0};
  if (!inRoundedBox(x, y, 0.02f, 0.02f, 0.98f, 0.98f, 0.2f)) return pixel;
  // Dusk sky over green fields.
  const float t = std::clamp(y / kHorizon, 0.0f, 1.0f);
  // Squaring t keeps the glow close to the horizon: the sky goes from (0.10, 0.14, 0.38) at the
  // top to (0.95, 0.54, 0.28) there.
  pixel = y < kHorizon ? Colour{0.10f + 0.85f * t * t, 0.14f + 0.40f * t * t, 0.38f - 0.10f * t, 1}
                       : Colour{0.16f, 0.42f, 0.20f, 1};
  if (y >= kHorizon) {
    const float half = roadHalfWidth(y);
    const float dx = std::fabs(x - 0.5f);
    if (dx < half) {
      pixel = mix(pixel, {0.22f, 0.23f, 0.26f, 1});
      const float depth = (y - kHorizon) / (1 - kHorizon);
      // Lines widen with nearness, from 0.004 at the horizon to 0.022 at the bottom edge.
      const float line = 0.004f + depth * 0.018f;
      if (dx > half - line) pixel = mix(pixel, {0.95f, 0.95f, 0.92f, 1});
      // Dashes that grow towards the viewer.
      const float dash = std::fmod(std::sqrt(depth) * 7.0f, 1.0f);
      // The square root puts dash k at depth (k/7)², so each is longer than the one before: the
      // first covers 0 to 0.005, the second 0.020 to 0.046.
      if (dx < line * 0.8f && dash < 0.5f) pixel = mix(pixel, {0.98f, 0.85f, 0.25f, 1});
    }
  }
  // The car from behind: body, rear window, tail lights, tyres.
  const float carTop = 0.56f, carBottom = 0.84f, carLeft = 0.30f, carRight = 0.70f;
  // Tyres are painted before the body, which hides their upper half: they span y 0.79 to 0.89 and
  // the body ends at 0.84.
  if (inRoundedBox(x, y, carLeft + 0.02f, carBottom - 0.05f, carLeft + 0.10f, carBottom + 0.05f, 0.02f) ||
      inRoundedBox(x, y, carRight - 0.10f, carBottom - 0.05f, carRight - 0.02f, carBottom + 0.05f, 0.02f)) {
    pixel = mix(pixel, {0.06f, 0.06f, 0.07f, 1});
  }
  if (inRoundedBox(x, y, carLeft + 0.06f, carTop, carRight - 0.06f, carTop + 0.12f, 0.05f)) {
    pixel = mix(pixel, {0.78f, 0.10f, 0.12f, 1});
    if (inRoundedBox(x, y, carLeft + 0.10f, carTop + 0.025f, carRight - 0.10f, carTop + 0.10f, 0.03f)) {
      pixel = mix(pixel, {0.15f, 0.20f, 0.28f, 1});
    }
  }
  // Starts 0.02 above the cabin's lower edge, so the two overlap without a gap.
  if (inRoundedBox(x, y, carLeft, carTop + 0.10f, carRight, carBottom, 0.04f)) {
    pixel = mix(pixel, {0.86f, 0.13f, 0.14f, 1});
    if (inRoundedBox(x, y, carLeft + 0.03f, carTop + 0.14f, carLeft + 0.11f, carTop + 0.19f, 0.015f) ||
        inRoundedBox(x, y, carRight - 0.11f, carTop + 0.14f, carRight - 0.03f, carTop + 0.19f, 0.015f)) {
      pixel = mix(pixel, {1.0f, 0.75f, 0.25f, 1});
    }
    if (inRoundedBox(x, y, 0.43f, carTop + 0.20f, 0.57f, carTop + 0.24f, 0.01f)) {
      pixel = mix(pixel, {0.95f, 0.95f, 0.95f, 1});
    }
  }
  return pixel;
}

std::vector<std::uint8_t> draw(int size) {
  constexpr int kSamples = 4;  // per axis: smooth edges at 16 px too
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      std::array<float, 4> sum{};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c = sample((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          // Weighted by alpha, so that transparent samples, which are black, do not darken the
          // rim.
          sum[0] += c.r * c.a;
          sum[1] += c.g * c.a;
          sum[2] += c.b * c.a;
          sum[3] += c.a;
        }
      }
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      const float alpha = sum[3] / (kSamples * kSamples);
      for (int i = 0; i < 3; ++i) {
        // PNG stores straight alpha, so the weighting is divided out again. With 8 of 16 samples
        // opaque and red 1, red is 8 / 8 = 1 and alpha 0.5, stored as 255 and 128.
        const float straight = sum[3] > 0 ? sum[i] / sum[3] : 0;
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
      }
      out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: skarvel-icon SIZE OUTPUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  // atoi gives 0 for text that does not start with a number, which the lower bound turns away too.
  if (size < 8 || size > 1024) {
    std::fprintf(stderr, "skarvel-icon: SIZE must be from 8 to 1024\n");
    return 2;
  }
  const auto pixels = draw(size);
  // The last argument is the length of a row in bytes, four per pixel.
  if (!stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "skarvel-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
