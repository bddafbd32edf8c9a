/*
 * Produces repeatable pseudo-random numbers from four 32-bit words of state. SetSeed spreads one
 * seed over them, and NextUInt32 steps them for every other draw, so the order of calls decides
 * which number each caller gets.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace dots::platform {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 31, because shifting a 32-bit value by 32 is undefined.
constexpr std::uint32_t RotateLeft(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { SetSeed(seed); }

Random::Random()
    : Random(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

void Random::SetSeed(std::uint64_t seed) {
  std::uint64_t mixer = seed;
  std::uint64_t first = SplitMix64(mixer);
  std::uint64_t second = SplitMix64(mixer);
  _state[0] = static_cast<std::uint32_t>(first);
  _state[1] = static_cast<std::uint32_t>(first >> 32);
  _state[2] = static_cast<std::uint32_t>(second);
  _state[3] = static_cast<std::uint32_t>(second >> 32);
  // An all-zero state would stay zero forever.
  if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0u) {
    _state[0] = 1u;
  }
}

std::uint32_t Random::NextUInt32() {
  const std::uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
  const std::uint32_t t = _state[1] << 9;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = RotateLeft(_state[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns before drawing, so it does not advance the sequence.
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  // Subtracting in 64 bits keeps wide ranges from overflowing int; the largest span, 2^32 - 1,
  // still fits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift; the rare low products below the threshold are redrawn to remove bias.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // This is 2^32 mod span, computed only when low < span because it is always smaller than span.
    // For span 6 it is 4: low halves 0 to 3 are redrawn, which leaves 715827882 draws for each of
    // the six results.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt32()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  // The high half lies in 0 to span - 1: with span 6, a draw of 3000000000 gives 4.
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  float result = minInclusive + (maxInclusive - minInclusive) * Value();
  float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  // Rounding in the subtraction can step one ulp past a bound.
  return result < lo ? lo : (result > hi ? hi : result);
}

float Random::Value() {
  // The top 24 bits fill a float mantissa exactly, so every result is k / 2^24.
  return static_cast<float>(NextUInt32() >> 8) * (1.0f / 16777216.0f);
}

bool Random::NextBool() { return (NextUInt32() >> 31) != 0u; }

}  // namespace dots::platform
