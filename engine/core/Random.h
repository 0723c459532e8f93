#pragma once

#include <cstdint>

namespace engine {

// Seeded uniform random source (xoshiro128**), the same sequence on every platform
// for a seed: the headless runs rely on it.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  std::uint32_t nextUInt();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float value();

 private:
  std::uint64_t seed_ = 1;
  std::uint32_t state_[4]{};
};

}  // namespace engine
