#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The building blocks the game's sounds are synthesised from: waves, noise, filters and
// envelopes on mono float samples.
namespace content::sounds::synth {

constexpr float kTwoPi = 6.28318530718f;

// The same as fmod(phase, 1), which is exact, at a fraction of the cost of the library call.
inline float wrap(float phase) { return phase - std::trunc(phase); }
inline float square(float phase) { return wrap(phase) < 0.5f ? 1.0f : -1.0f; }
inline float saw(float phase) { return 2.0f * wrap(phase) - 1.0f; }
inline float triangle(float phase) { return 1.0f - 4.0f * std::fabs(wrap(phase) - 0.5f); }

float noteHz(int midi);

// Rises over `attack`, holds, and falls to nothing over the last `release` of `length`
// (seconds); 0 outside the note.
float envelope(float t, float attack, float length, float release);

// White noise in [-1, 1], the same for the same seed everywhere.
std::vector<float> noise(std::size_t count, std::uint32_t seed);

// A one-pole low-pass, run in place; `cutoff` in Hz.
void lowPass(std::vector<float>& samples, float cutoff, float sampleRate);
// The same for a loop: primed with one pass so the end flows into the start.
void lowPassLooped(std::vector<float>& samples, float cutoff, float sampleRate);
// The one-pole's coefficient for `cutoff`.
float lowPassCoefficient(float cutoff, float sampleRate);

// Scaled so that its loudest sample is `peak`.
void normalise(std::vector<float>& samples, float peak);

}  // namespace content::sounds::synth
