#pragma once

#include <cstdint>

namespace dots::platform {

// Seedable generator that yields the same sequence for a seed on every compiler and platform:
// xoshiro128** seeded through splitmix64, with all mappings to ranges done here rather than
// by <random> distributions, whose output differs between standard libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed);
  // Seeded from the clock; for anything that must be replayable, pass a seed.
  Random();

  void SetSeed(std::uint64_t seed);

  std::uint32_t NextUInt32();
  // Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform between the two bounds, in either order.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1): 1 is never returned.
  float Value();
  bool NextBool();

 private:
  std::uint32_t _state[4] = {};
};

}  // namespace dots::platform
