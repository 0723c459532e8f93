/*
 * Synthesises a car passing close by, as one mono clip shared by every caller. A single closeness
 * curve, which peaks at the moment of passing, drives the volume and brightness of the wind and
 * the volume of the whistle. The recipe mixes both sample by sample, scales the result to a fixed
 * peak and fades the tail.
 */
#include "content/sounds/NearMissClip.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/sounds/SoundClips.h"

namespace content::sounds {

namespace {
constexpr float kSeconds = 0.55f;
constexpr float kPassAt = 0.14f;  // seconds in, when the other car is alongside
constexpr float kPeak = 0.6f;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(SoundClips::kSampleRate);
// Both the clip's declared length and the size of the recipe's vector: 0.55 × 22050 = 12127.5, cut
// to 12127.
constexpr auto kCount = static_cast<std::size_t>(kSeconds * kRate);
}  // namespace

engine::AudioClipPtr nearMissClip() {
  static const engine::AudioClipPtr clip =
      std::make_shared<const engine::AudioClip>("near miss", SoundClips::kSampleRate, 1, kCount, [] {
        std::minstd_rand noise(57);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::vector<float> s(kCount);
        float low = 0, band = 0, phase = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
          const float t = static_cast<float>(i) / kRate;
          // Nearer, louder and brighter; then it falls away lower, as a passing car does.
          const float near = t < kPassAt ? t / kPassAt : std::exp(-(t - kPassAt) * 9.0f);
          const float cutoff = 400.0f + 3600.0f * near * (t < kPassAt ? 1.0f : 0.7f);
          const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
          low += a * (unit(noise) - low);
          band += 0.08f * (low - band);  // what is left above the rumble
          // Squared, so the wind swells late and dies fast: at half closeness its gain is a
          // quarter.
          const float wind = (low - band) * near * near;
          const float pitch = t < kPassAt ? 1500.0f : 1500.0f - 700.0f * std::min(1.0f, (t - kPassAt) / 0.2f);
          // Summed step by step because the pitch changes; the sine of pitch × t would skip in
          // phase as it falls.
          phase += pitch / kRate;
          phase -= std::floor(phase);
          const float whistle = 0.18f * std::sin(kTwoPi * phase) * near * std::min(1.0f, t / 0.03f);
          s[i] = wind + whistle;
        }
        float loudest = 0;
        for (float x : s) loudest = std::max(loudest, std::fabs(x));
        if (loudest > 0) {
          for (float& x : s) x *= kPeak / loudest;
        }
        // No click at the end.
        const auto fade = static_cast<std::size_t>(0.02f * kRate);
        // Runs backwards from the last sample, which becomes exactly 0.
        for (std::size_t i = 0; i < fade; ++i) s[kCount - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        return s;
      });
  return clip;
}

}  // namespace content::sounds
