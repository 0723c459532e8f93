/*
 * Turns a 64-bit seed into four words of state and draws every number from them. All the draws go
 * through nextUInt(), one step each, so an added or dropped call shifts everything that follows
 * for that seed.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
// Advances x in place, so calls in a row on the same variable give different words.
std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must be 1 to 31: a shift by 32 is undefined.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  const std::uint64_t a = splitMix(x);
  const std::uint64_t b = splitMix(x);
  state_[0] = static_cast<std::uint32_t>(a);
  state_[1] = static_cast<std::uint32_t>(a >> 32);
  state_[2] = static_cast<std::uint32_t>(b);
  state_[3] = static_cast<std::uint32_t>(b >> 32);
  // An all-zero state would yield zeros forever, as the step only shifts, rotates and xors.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t Random::nextUInt() {
  const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
  // Taken before state_[1] is changed below; the order of these lines decides the sequence.
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 11);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the difference can exceed an int, as from -2000000000 to 2000000000.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the bias below 2^-32 for spans this small, without a loop.
  const std::uint64_t pick = (static_cast<std::uint64_t>(nextUInt()) * span) >> 32;
  // With range(0, 10) a draw of 0x80000000 picks 5, and the largest draw picks 9.
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

// A float holds 24 bits exactly, so the low 8 are dropped; dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(nextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
