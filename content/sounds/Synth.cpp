/*
 * Generates noise and shapes buffers of samples in place, by filtering them and scaling them to a
 * peak. The filters carry one running value from sample to sample, so a buffer must be in time
 * order.
 */
#include "content/sounds/Synth.h"

#include <algorithm>

namespace content::sounds::synth {

float noteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

float envelope(float t, float attack, float length, float release) {
  if (t < 0 || t > length) return 0;
  // A zero attack or release never divides: the tests before each division rule it out.
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0f, (length - t) / release);
  return 1;
}

std::vector<float> noise(std::size_t count, std::uint32_t seed) {
  // A 32-bit xorshift: the same numbers from every standard library, the browser's too.
  std::uint32_t state = seed * 2654435761u + 1u;
  std::vector<float> samples(count);
  for (float& x : samples) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits, which a float holds exactly, become 0 up to 2 and then -1 up to just under
    // 1.
    x = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return samples;
}

float lowPassCoefficient(float cutoff, float sampleRate) { return 1.0f - std::exp(-kTwoPi * cutoff / sampleRate); }

void lowPass(std::vector<float>& samples, float cutoff, float sampleRate) {
  const float a = lowPassCoefficient(cutoff, sampleRate);
  float y = 0;
  for (float& x : samples) x = y += a * (x - y);
}

void lowPassLooped(std::vector<float>& samples, float cutoff, float sampleRate) {
  const float a = lowPassCoefficient(cutoff, sampleRate);
  float y = 0;
  // Only settles y; the samples are written in the second pass.
  for (float x : samples) y += a * (x - y);
  for (float& x : samples) x = y += a * (x - y);
}

void normalise(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Silent or empty input is left as it is, with no division by zero.
  if (loudest > 0) {
    for (float& s : samples) s *= peak / loudest;
  }
}

}  // namespace content::sounds::synth
