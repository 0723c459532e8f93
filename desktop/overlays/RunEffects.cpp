#include "desktop/overlays/RunEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "desktop/overlays/ScreenText.h"

namespace desktop {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kNitroIn = 4.0f;  // per second: a quarter of a second to full
constexpr float kNitroOut = 2.5f;
constexpr float kNitroView = 10.0f;                            // degrees wider at full burn
constexpr float kSpeedView = 3.0f;                             // and at the top of the streaks' range
constexpr float kStreaksFrom = 110.0f, kStreaksFull = 320.0f;  // km/h
constexpr float kShakeMetres = 0.08f, kShakeHardest = 0.42f;
constexpr float kFlashSeconds = 0.55f;
constexpr int kStreakCount = 40;
const vec4 kFlashColour{1.0f, 0.22f, 0.08f, 1};
const vec4 kNearMissColour{0.45f, 0.92f, 1.0f, 1};
const vec4 kFlameCore{0.75f, 0.85f, 1.0f, 0.9f};
const vec4 kFlameOuter{0.25f, 0.45f, 1.0f, 0.55f};

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float approach(float value, float target, float rateUp, float rateDown, float seconds) {
  if (value < target) return std::min(target, value + rateUp * seconds);
  return std::max(target, value - rateDown * seconds);
}

// A fixed pseudo-random share in 0 .. 1 for each streak: the view's own, never the game's random source.
float share(int i, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ salt * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// A quad of four corners and their colours, with the plain white texture.
void addQuad(ScreenQuads& out, const vec2 (&at)[4], const vec4 (&colour)[4]) {
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  QuadVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = QuadVertex{{at[i], 0}, {0, 0}, colour[i], 0};
  out.vertices.insert(out.vertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
  if (!out.runs.empty() && out.runs.back().texture == QuadTexture::White &&
      out.runs.back().first + out.runs.back().count == first) {
    out.runs.back().count += 6;
  } else {
    out.runs.push_back(QuadRun{QuadTexture::White, {}, false, first, 6});
  }
}

// A band along one edge of the screen, `colour` at the edge fading to nothing inwards.
void addEdgeBand(ScreenQuads& out, vec2 edgeFrom, vec2 edgeTo, vec2 inwards, const vec4& colour) {
  vec4 clear = colour;
  clear.a = 0;
  addQuad(out, {edgeFrom, edgeTo, edgeTo + inwards, edgeFrom + inwards}, {colour, colour, clear, clear});
}

void addEdges(ScreenQuads& out, float w, float h, float depth, const vec4& colour) {
  addEdgeBand(out, {0, 0}, {w, 0}, {0, depth}, colour);
  addEdgeBand(out, {w, h}, {0, h}, {0, -depth}, colour);
  addEdgeBand(out, {0, h}, {0, 0}, {depth, 0}, colour);
  addEdgeBand(out, {w, 0}, {w, h}, {-depth, 0}, colour);
}

}  // namespace

void RunEffects::advance(const RunSignals& signals, float seconds) {
  seconds = std::clamp(seconds, 0.0f, 0.25f);
  clock_ += seconds;
  const bool driving = signals.driving;
  burn_ = approach(burn_, driving && signals.nitro ? 1.0f : 0.0f, kNitroIn, kNitroOut, seconds);
  const float speed = driving ? (std::fabs(signals.kph) - kStreaksFrom) / (kStreaksFull - kStreaksFrom) : 0.0f;
  const float wanted = std::clamp(smooth(speed) + 0.45f * burn_, 0.0f, 1.0f);
  streaks_ = approach(streaks_, wanted, 2.0f, 1.5f, seconds);

  if (driving && signals.impact > 0) {
    const float impact = std::min(signals.impact, 1.0f);
    shakeStrength_ = std::max(shakeStrength_ * shakeLeft_ / kShakeSeconds, impact);
    shakeLeft_ = kShakeSeconds;
    if (impact >= kHardHit) flash_ = std::max(flash_, 0.45f + 0.55f * impact);
  }
  shakeLeft_ = std::max(0.0f, shakeLeft_ - seconds);
  flash_ = std::max(0.0f, flash_ - seconds / kFlashSeconds);
  if (driving && signals.nearMiss != 0) {
    nearMissSide_ = signals.nearMiss;
    nearMissLeft_ = kNearMissSeconds;
  }
  nearMissLeft_ = std::max(0.0f, nearMissLeft_ - seconds);

  view_.extraFieldOfView = kNitroView * smooth(burn_) + kSpeedView * streaks_;
  view_.shake = vec3(0);
  if (shakeLeft_ > 0) {
    // Two quick, unrelated wobbles dying away: a jolt, not a sway.
    const float fade = shakeLeft_ / kShakeSeconds;
    const float size = (kShakeMetres + kShakeHardest * shakeStrength_) * fade * fade;
    const float t = kShakeSeconds - shakeLeft_;
    view_.shake = vec3{std::sin(t * kTwoPi * 17.0f), 0.6f * std::sin(t * kTwoPi * 23.0f + 1.3f), 0} * size;
  }
  view_.glows.clear();
  if (driving && burn_ > 0.01f) addFlames(signals);
}

void RunEffects::addFlames(const RunSignals& signals) {
  for (std::size_t i = 0; i < signals.exhausts.size(); ++i) {
    const RunSignals::Exhaust& pipe = signals.exhausts[i];
    // A flicker of its own on each pipe, quick and uneven as a flame's.
    const float phase = clock_ * 31.0f + static_cast<float>(i) * 2.1f;
    const float flicker = 0.8f + 0.12f * std::sin(phase) + 0.08f * std::sin(phase * 2.7f + 0.5f);
    const float length = (0.8f + 0.8f * burn_) * flicker;
    const vec3 tip = pipe.position + pipe.back * length;
    vec4 outer = kFlameOuter, core = kFlameCore;
    outer.a *= burn_;
    core.a *= burn_;
    view_.glows.push_back(Glow{pipe.body, pipe.position, tip, 0.75f * flicker, outer});
    view_.glows.push_back(Glow{pipe.body, pipe.position, pipe.position + pipe.back * (length * 0.55f), 0.3f, core});
    // Seen from behind the flame points at the eye: the glow round the pipe carries it.
    view_.glows.push_back(Glow{pipe.body, pipe.position, pipe.position, 1.4f * flicker, outer});
    view_.glows.push_back(Glow{pipe.body, pipe.position, pipe.position, 0.55f, core});
  }
}

ScreenQuads RunEffects::overlay(const FontAtlas& font, int width, int height) const {
  ScreenQuads out;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (w <= 0 || h <= 0) return out;
  const float unit = std::min(w, h) / 768.0f;  // in step with the screen, as the overlays are
  if (streaks_ > 0.01f) {
    // From round the road's vanishing point outwards, only near the edges: the middle,
    // where the traffic is, stays clear.
    const vec2 centre{w * 0.5f, h * 0.62f};
    const float reach = 0.5f * std::hypot(w, h);
    for (int i = 0; i < kStreakCount; ++i) {
      const float angle = kTwoPi * (static_cast<float>(i) + share(i, 1)) / static_cast<float>(kStreakCount);
      const float p = std::fmod(clock_ * (1.6f + 1.4f * share(i, 2)) * (0.6f + streaks_) + share(i, 3), 1.0f);
      const vec2 way{std::cos(angle), std::sin(angle)};
      const float from = reach * (0.55f + 0.6f * p);
      const float length = reach * (0.05f + 0.2f * streaks_) * (0.4f + p);
      const float half = unit * (1.3f + 1.8f * share(i, 4));
      const vec2 side{-way.y * half, way.x * half};
      const vec2 a = centre + way * from, b = centre + way * (from + length);
      vec4 tail{1, 1, 1, 0}, head{1, 1, 1, 0.55f * streaks_ * std::sin(3.14159f * p)};
      addQuad(out, {a - side, b - side, b + side, a + side}, {tail, head, head, tail});
    }
  }
  if (flash_ > 0) {
    vec4 colour = kFlashColour;
    colour.a = 0.6f * flash_;
    addEdges(out, w, h, std::min(w, h) * 0.14f, colour);
  }
  if (nearMissLeft_ > 0) {
    const float shown = nearMissLeft_ / kNearMissSeconds;
    vec4 colour = kNearMissColour;
    colour.a = 0.55f * shown;
    const float depth = w * 0.12f;
    if (nearMissSide_ < 0) {
      addEdgeBand(out, {0, h}, {0, 0}, {depth, 0}, colour);
    } else {
      addEdgeBand(out, {w, 0}, {w, h}, {-depth, 0}, colour);
    }
    const float size = std::min(w, h) * 0.055f * (1.0f + 0.15f * (1.0f - shown));
    vec4 text = kNearMissColour;
    text.a = std::min(1.0f, 2.0f * shown);
    addScreenLine(out, font, "NEAR MISS", {w * 0.5f, h * (0.66f + 0.04f * (1.0f - shown))}, size, text, true);
  }
  return out;
}

}  // namespace desktop
