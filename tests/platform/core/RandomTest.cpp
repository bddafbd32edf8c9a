/*
 * Checks seeded random numbers three ways: exact output for a known seed, bounds of the integer
 * and float ranges, and rough evenness over many draws. The tests share no state, since each
 * builds its own generators. The statistical checks use fixed seeds and so give the same result on
 * every run, which keeps their margins from causing occasional failures.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"

namespace dots::platform {
namespace {

TEST(RandomTest, SequenceIsPinnedForASeed) {
  // Levels generated from a seed must look the same on every platform and after refactors.
  Random random(42);
  const std::uint32_t expected[] = {0x69E85A2Au, 0xF843FAD0u, 0x0105185Fu, 0x8A1F1EA6u, 0xA66BE2A9u};
  for (std::uint32_t value : expected) {
    EXPECT_EQ(random.NextUInt32(), value);
  }
  // A fresh generator is needed, as the first one is already five draws in. The pinned values fit
  // scaling by the draw's share of 2^32: 0x69E85A2A is about 0.4137 of it, giving 41, and
  // 0xF843FAD0 about 0.9698, giving 96.
  Random ranged(42);
  const int expectedRange[] = {41, 96, 0, 53, 65, 59, 68, 52};
  for (int value : expectedRange) {
    EXPECT_EQ(ranged.Range(0, 100), value);
  }
}

TEST(RandomTest, SameSeedSameSequenceAndSetSeedRestarts) {
  Random a(123);
  Random b(123);
  Random other(124);
  std::vector<std::uint32_t> first;
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t value = a.NextUInt32();
    first.push_back(value);
    EXPECT_EQ(value, b.NextUInt32());
    differences += value != other.NextUInt32() ? 1 : 0;
  }
  EXPECT_GT(differences, 95);

  // The generator is 100 draws in, so reseeding has to drop all progress and replay from the first
  // value.
  a.SetSeed(123);
  for (std::uint32_t value : first) {
    EXPECT_EQ(a.NextUInt32(), value);
  }
}

TEST(RandomTest, SeedZeroProducesVariedOutput) {
  Random random(0);
  std::uint32_t first = random.NextUInt32();
  bool varied = false;
  for (int i = 0; i < 10; ++i) {
    varied = varied || random.NextUInt32() != first;
  }
  EXPECT_TRUE(varied);
}

TEST(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
  Random random(9);
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 1}, {0, 6}, {-3, 3}, {100, 107}};
  for (const Case& c : cases) {
    // One counter per value: max is exclusive, so -3 to 3 has six slots and -3 lands in slot 0.
    // The bounds are asserted before the value becomes an index.
    std::vector<int> hits(static_cast<std::size_t>(c.max - c.min), 0);
    for (int i = 0; i < 2000; ++i) {
      int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      ++hits[static_cast<std::size_t>(value - c.min)];
    }
    for (int count : hits) {
      EXPECT_GT(count, 0) << "range [" << c.min << ", " << c.max << ")";
    }
  }
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
  Random random(2024);
  std::array<int, 6> counts{};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) {
    ++counts[static_cast<std::size_t>(random.Range(0, 6))];
  }
  for (int count : counts) {
    // Within 5%: 10000 expected per value, give or take 500.
    EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20);
  }
}

TEST(RandomTest, IntRangeEdgeCases) {
  Random random(5);
  // Empty and reversed integer ranges give back min.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(10, -10), 10);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // The width here is 2^32 - 1, which would overflow a signed int.
    int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    sawNegative = sawNegative || value < 0;
    sawPositive = sawPositive || value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatsStayInRange) {
  Random random(77);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    lowest = value < lowest ? value : lowest;
    highest = value > highest ? value : highest;

    float ranged = random.Range(-2.5f, 7.5f);
    ASSERT_GE(ranged, -2.5f);
    ASSERT_LE(ranged, 7.5f);
    // Reversed float bounds still give a value between them, unlike the integer overload.
    float reversed = random.Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, NextBoolProducesBothValuesEvenly) {
  Random random(31);
  int trues = 0;
  for (int i = 0; i < 10000; ++i) {
    trues += random.NextBool() ? 1 : 0;
  }
  EXPECT_NEAR(trues, 5000, 300);
}

TEST(RandomTest, ClockSeededInstancesWork) {
  Random random;
  int value = random.Range(0, 10);
  EXPECT_GE(value, 0);
  EXPECT_LT(value, 10);
}

}  // namespace
}  // namespace dots::platform
