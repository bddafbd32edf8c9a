/*
 * Checks AnimationCurve in two ways: a table of curves evaluated inside, at and beyond their keys,
 * and the index and order that AddKey gives to new keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation/AnimationCurve.h"

namespace dots {
namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
  const AnimationCurve empty;
  const AnimationCurve single{{0.5f, 3, 1, 1}};
  const AnimationCurve linear = AnimationCurve::Linear(0, 10, 2, 20);
  const AnimationCurve smooth{{0, 0, 0, 0}, {1, 1, 0, 0}};
  // A straight line written with tangents over a span of 2: the tangents must be scaled by the span.
  const AnimationCurve line{{0, 0, 2, 2}, {2, 4, 2, 2}};
  // The keys of smooth in reverse, so the result must match smooth's.
  const AnimationCurve unsorted{{1, 1, 0, 0}, {0, 0, 0, 0}};
  // Two keys at 0.5 make a jump; at exactly that time the later one counts.
  const AnimationCurve step{{0, 0, 0, 0}, {0.5f, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}};
  // For smooth at 0.25, 3 * 0.0625 - 2 * 0.015625 = 0.15625. For line at 0.5, a quarter of its
  // span, tangents not multiplied by the span would give 0.8125 instead of 1.
  const struct {
    std::string name;
    const AnimationCurve& curve;
    float time;
    float expected;
  } cases[] = {
      {"empty", empty, 0.5f, 0},
      {"single key before", single, -1, 3},
      {"single key after", single, 2, 3},
      {"smooth before", smooth, -1, 0},
      {"smooth quarter", smooth, 0.25f, 0.15625f},
      {"smooth half", smooth, 0.5f, 0.5f},
      {"smooth at last key", smooth, 1, 1},
      {"smooth after", smooth, 5, 1},
      {"line quarter", line, 0.5f, 1},
      {"line three quarters", line, 1.5f, 3},
      {"unsorted keys", unsorted, 0.25f, 0.15625f},
      {"step before", step, 0.49f, 0},
      {"step at", step, 0.5f, 1},
      {"step after", step, 0.75f, 1},
      {"Linear helper", linear, 1, 15},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6) << c.name;
  }
}

TEST(AnimationCurveTest, AddKeyKeepsKeysInTimeOrder) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey({1, 10, 0, 0}), 0);
  // An earlier time goes in front, so the index is 0 again and the first key moves to 1.
  EXPECT_EQ(curve.AddKey({0, 0, 0, 0}), 0);
  EXPECT_EQ(curve.AddKey({0.5f, 5, 0, 0}), 1);
  EXPECT_EQ(curve.AddKey({0.5f, 7, 0, 0}), 2);  // after the key at the same time
  ASSERT_EQ(curve.Length(), 4);
  EXPECT_EQ(curve.Keys()[1].Value, 5);
  EXPECT_EQ(curve.Keys()[2].Value, 7);
  EXPECT_EQ(curve.Keys()[3].Time, 1);
}

}  // namespace
}  // namespace dots
