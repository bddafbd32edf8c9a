/*
 * Pins down the conventions of the math types: left-handed axes with y up, angles in degrees,
 * column-major matrices and half-open rectangles. Results that go through trigonometry or
 * inversion are compared with the tolerant helpers below, while results that should come out exact
 * use plain equality. Rotations are compared as rotations and not by component, since a quaternion
 * and its negation turn a vector the same way. The tests share no state beyond the default
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace dots::platform {
namespace {

// An absolute margin per component, suited to the small values used here; tests that lose more
// precision pass their own.
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
  // Any comparison with NaN is false, so a NaN component falls through to the failure.
  if (Mathf::Abs(actual.x - expected.x) <= tolerance && Mathf::Abs(actual.y - expected.y) <= tolerance &&
      Mathf::Abs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = kTolerance) {
  // Accepts a quaternion and its negation as equal.
  if (Quaternion::ApproximatelyEqual(actual, expected, tolerance)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not the rotation " << expected;
}

::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = kTolerance) {
  for (int i = 0; i < 16; ++i) {
    // Written as a negated <= because a plain > would be false for NaN and let it pass.
    if (!(Mathf::Abs(actual.m[i] - expected.m[i]) <= tolerance)) {
      return ::testing::AssertionFailure() << actual << "\n differs from\n" << expected << "\n at m[" << i << ']';
    }
  }
  return ::testing::AssertionSuccess();
}

// ---- Mathf ----

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
  struct Case {
    float a, b;
    bool expected;
  };
  // A margin of about one millionth of the larger value fits these rows: near 1e6 a gap of 0.5
  // passes and 2 fails. Around zero such a margin would vanish, so a small absolute floor is
  // needed for 1e-7 to pass while 1e-5 fails.
  const Case cases[] = {
      {0.0f, 0.0f, true},    {0.0f, 1e-7f, true},       {0.0f, 1e-5f, false},       {1.0f, 1.0f + 1e-7f, true},
      {1.0f, 1.001f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "symmetry " << c.a << " vs " << c.b;
  }
}

TEST(MathfTest, RepeatStaysInHalfOpenRange) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-90.0f, 360.0f), 270.0f);
  // The length itself wraps to 0, as the range excludes its upper end.
  EXPECT_FLOAT_EQ(Mathf::Repeat(360.0f, 360.0f), 0.0f);
  // Floats near 360 are about 3e-5 apart, so -1e-7 + 360 rounds to 360 exactly. A plain wrap would
  // return the excluded end.
  float tiny = Mathf::Repeat(-1e-7f, 360.0f);
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 360.0f);
}

TEST(MathfTest, InterpolationHelpers) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  // Without the clamp, 2 + (4 - 2) * 1.5 = 5.
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // Falling bounds work too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Equal bounds would divide zero by zero; the result is defined as 0.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // The step is a positive distance, and the direction comes from the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // Just 1 is left to go, less than the step of 3, so the result is the target itself.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, SignAndRounding) {
  // Zero counts as positive; the result is not 0.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
  // Halves round away from zero, not to the nearest even number, which would give 2 and -2.
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 3);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -3);
  EXPECT_EQ(Mathf::RoundToInt(2.4f), 2);
  // A cast to int would truncate towards zero and give 0 here.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

// ---- Vectors ----

TEST(VectorTest, NormalizedKeepsZeroAndYieldsUnitLength) {
  // Dividing by a length of zero would give NaN, so a zero vector has to come back unchanged.
  EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector4::Zero().Normalized(), Vector4::Zero());
  EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).Normalized().Magnitude(), 1.0f);
  EXPECT_TRUE(Near(Vector3(0.0f, -5.0f, 0.0f).Normalized(), Vector3(0.0f, -1.0f, 0.0f)));
  EXPECT_FLOAT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f).Normalized().Magnitude(), 1.0f);
}

TEST(VectorTest, CrossIsLeftHandedYUp) {
  // The usual component formula gives (0, 0, 1), which is forward here. Swapping the operands
  // flips the sign, as the last line checks.
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), -Vector3::Forward());
}

TEST(VectorTest, ConversionsBetweenDimensions) {
  // Going up a dimension is implicit and fills z with 0; going down needs a cast because it drops
  // a component.
  Vector3 lifted = Vector2(1.0f, 2.0f);
  EXPECT_EQ(lifted, Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(static_cast<Vector2>(Vector3(1.0f, 2.0f, 3.0f)), Vector2(1.0f, 2.0f));
  EXPECT_EQ(static_cast<Vector3>(Vector4(Vector3(1.0f, 2.0f, 3.0f), 4.0f)), Vector3(1.0f, 2.0f, 3.0f));
  // The Vector2 is lifted to three dimensions before the addition, so z survives.
  EXPECT_EQ(Vector2(1.0f, 2.0f) + Vector3(0.0f, 0.0f, 5.0f), Vector3(1.0f, 2.0f, 5.0f));
}

TEST(VectorTest, LerpClampsButUnclampedExtrapolates) {
  Vector2 a{0.0f, 0.0f};
  Vector2 b{2.0f, 4.0f};
  EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
  // Twice the way from the origin to (2, 4).
  EXPECT_EQ(Vector2::LerpUnclamped(a, b, 2.0f), Vector2(4.0f, 8.0f));
  EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3::One(), 0.5f), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 5.0f, 7.0f)), 5.0f);
}

// ---- Quaternion ----

TEST(QuaternionTest, EulerAxesFollowLeftHandedConvention) {
  // One axis at a time, to fix the sign of each: positive yaw turns forward to the right, positive
  // pitch turns it down, positive roll turns right to up.
  EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::Forward(), Vector3::Right()));
  EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::Forward(), -Vector3::Up()));
  EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::Right(), Vector3::Up()));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30.0f, 40.0f, 50.0f);
  Vector3 v{0.3f, -0.7f, 1.2f};
  // The innermost product acts first: 50 degrees about z, then 30 about x, then 40 about y. The
  // vector has no zero component that could hide a wrong order.
  Vector3 stepwise =
      Quaternion::AngleAxis(40.0f, Vector3::Up()) *
      (Quaternion::AngleAxis(30.0f, Vector3::Right()) * (Quaternion::AngleAxis(50.0f, Vector3::Forward()) * v));
  EXPECT_TRUE(Near(q * v, stepwise));
}

TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
  Quaternion a = Quaternion::AngleAxis(90.0f, Vector3::Up());
  Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::Right());
  Vector3 v{0.2f, 0.5f, 1.0f};
  EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
  // Makes sure the two rotations do not commute; otherwise the line above would pass with either
  // order.
  EXPECT_FALSE(Near((a * b) * v, (b * a) * v));
}

TEST(QuaternionTest, InverseUndoesRotationEvenWhenNotUnit) {
  Quaternion q = Quaternion::Euler(10.0f, 200.0f, -35.0f);
  EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity()));
  // At length 3 the conjugate alone is not the inverse: the product would be 9 times the identity,
  // so the inverse has to divide by the squared length.
  Quaternion scaled{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f};
  EXPECT_TRUE(SameRotation(scaled * scaled.Inverse(), Quaternion::Identity()));
  EXPECT_TRUE(SameRotation(Quaternion(0.0f, 0.0f, 0.0f, 2.0f).Normalized(), Quaternion::Identity()));
}

TEST(QuaternionTest, AngleAxisAndAngle) {
  // The axis is not of unit length, so the angle comes out as 70 only if AngleAxis normalises it.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(70.0f, Vector3(1.0f, 1.0f, 0.0f))), 70.0f,
              1e-3f);
  // 270 one way is 90 the other way.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270.0f, Vector3::Up())), 90.0f, 1e-3f);
  // The cosine of half this angle rounds to 1 in a float, so an angle taken from the arc cosine
  // alone would be 0 and miss the margin.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up())), 0.01f, 1e-4f);
  // A zero axis has no direction to turn about and gives no rotation.
  EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, EulerAnglesRoundTripAwayFromGimbalLock) {
  // Each pitch lies within 90 degrees of level, with 300 standing for -60 and 275 for -85, so the
  // same three angles have to come back.
  const Vector3 cases[] = {
      {0.0f, 0.0f, 0.0f},    {30.0f, 0.0f, 0.0f},   {0.0f, 250.0f, 0.0f},    {0.0f, 0.0f, 300.0f},
      {10.0f, 20.0f, 30.0f}, {80.0f, 170.0f, 5.0f}, {300.0f, 45.0f, 200.0f}, {275.0f, 359.0f, 1.0f},
  };
  for (Vector3 angles : cases) {
    Vector3 back = Quaternion::Euler(angles).EulerAngles();
    EXPECT_TRUE(Near(back, angles, 1e-2f)) << "from " << angles;
  }
}

TEST(QuaternionTest, EulerAnglesAlwaysDescribeTheSameRotation) {
  // Pitch beyond 90 and gimbal lock come back as a different but equivalent triple.
  const Vector3 cases[] = {
      {120.0f, 30.0f, 40.0f}, {-100.0f, 10.0f, 350.0f}, {90.0f, 30.0f, 0.0f},
      {90.0f, 30.0f, 20.0f},  {-90.0f, 45.0f, 10.0f},   {89.99f, 10.0f, 20.0f},
  };
  for (Vector3 angles : cases) {
    Quaternion q = Quaternion::Euler(angles);
    Vector3 back = q.EulerAngles();
    // The angles cannot be compared directly: (120, 30, 40) describes the same rotation as (60,
    // 210, 220). Rebuilding a quaternion from them compares what they mean.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 1e-3f)) << "from " << angles << " got " << back;
    for (float component : {back.x, back.y, back.z}) {
      EXPECT_GE(component, 0.0f);
      // An angle that rounds up to a full turn must be wrapped to 0.
      EXPECT_LT(component, 360.0f);
    }
  }
}

TEST(QuaternionTest, SlerpEndpointsAndMidpoint) {
  Quaternion a = Quaternion::Euler(0.0f, 20.0f, 0.0f);
  Quaternion b = Quaternion::Euler(0.0f, 100.0f, 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
  // Yaw runs from 20 to 100, so half way is 60 and a quarter is 40.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.0f, 60.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0.0f, 40.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.5f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -0.5f), a));
}

TEST(QuaternionTest, SlerpTakesTheShorterPath) {
  Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
  Quaternion b = Quaternion::Euler(0.0f, 350.0f, 0.0f);
  // Going through 0, not through 180.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
  // Exactly one of b and -b has a negative dot product with a, so these two lines cover both the
  // case that needs a sign flip and the one that does not.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, -b, 0.5f), Quaternion::Identity()));
}

TEST(QuaternionTest, SlerpUnclampedContinuesAlongTheArc) {
  Quaternion a = Quaternion::Identity();
  Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::Up());
  // Twice 90 degrees is a half turn, so forward becomes backward; a factor of -1 below turns it
  // left instead.
  EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(a, b, 2.0f) * Vector3::Forward(), -Vector3::Forward()));
  EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(a, b, -1.0f) * Vector3::Forward(), -Vector3::Right()));
  // The sign has to be settled before extrapolating. Along the long way round, 1.5 times -270
  // would end at -45 degrees instead of 135.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, -b, 1.5f), Quaternion::AngleAxis(135.0f, Vector3::Up())));
}

TEST(QuaternionTest, SlerpOfNearlyEqualRotationsStaysFinite) {
  Quaternion a = Quaternion::AngleAxis(30.0f, Vector3::Up());
  Quaternion b = Quaternion::AngleAxis(30.001f, Vector3::Up());
  // The sine of the arc between equal rotations is zero, and the slerp formula divides by it. The
  // pairs cover an exact zero, a tiny arc, and a tiny arc extrapolated to three times its length.
  for (Quaternion q :
       {Quaternion::Slerp(a, a, 0.5f), Quaternion::Slerp(a, b, 0.5f), Quaternion::SlerpUnclamped(a, b, 3.0f)}) {
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << q;
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(q, a, 1e-3f));
  }
}

TEST(QuaternionTest, ApproximatelyEqualTreatsNegationAsSameRotation) {
  Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  EXPECT_TRUE(Quaternion::ApproximatelyEqual(q, -q));
  // The equality operator compares components, so it tells the two signs apart where
  // ApproximatelyEqual does not.
  EXPECT_FALSE(q == -q);
  EXPECT_FALSE(Quaternion::ApproximatelyEqual(q, Quaternion::Euler(10.0f, 21.0f, 30.0f)));
}

// ---- Color ----

TEST(ColorTest, Rgba32RoundTripsAndRoundsAndClamps) {
  // Red is the top byte and alpha the lowest: 0xFF800040 has red 255, green 128, blue 0 and alpha
  // 64.
  EXPECT_EQ(Color::FromRgba32(0xFF800040u).ToRgba32(), 0xFF800040u);
  EXPECT_EQ(Color::FromRgba32(0xFF000000u), Color(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Color::Orange().ToRgba32(), 0xFF8000FFu);
  // Red rounds down to 0, green clamps from 2 to 255, blue clamps from -1 to 0, and alpha rounds
  // from 254.6 up to 255.
  EXPECT_EQ(Color(0.499f / 255.0f, 2.0f, -1.0f, 254.6f / 255.0f).ToRgba32(), 0x00FF00FFu);
  // Converting NaN to an integer is undefined in C++, so it has to be turned into 0 first.
  EXPECT_EQ(Color(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f).ToRgba32(), 0x000000FFu);
}

TEST(ColorTest, LerpAndModulate) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
  // Multiplies channel by channel, alpha included.
  EXPECT_EQ(Color::Yellow() * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.5f, 0.0f, 0.5f));
  EXPECT_EQ(Color(), Color::Clear());
}

// ---- Rect ----

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
  const Rect rect{10.0f, 20.0f, 30.0f, 40.0f};
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The last two numbers of the rectangle are its size, so it spans x from 10 to 40 and y from 20
  // to 60. With the far edges excluded, a point on a border shared by two neighbours belongs to
  // one of them.
  const Case cases[] = {
      {{10.0f, 20.0f}, true},  {{25.0f, 40.0f}, true},   {{39.999f, 59.999f}, true}, {{40.0f, 30.0f}, false},
      {{20.0f, 60.0f}, false}, {{9.999f, 30.0f}, false}, {{20.0f, 19.999f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point;
  }
}

TEST(RectTest, OverlapsRequiresSharedArea) {
  const Rect rect{0.0f, 0.0f, 10.0f, 10.0f};
  struct Case {
    Rect other;
    bool overlaps;
  };
  // The first row covers partial overlap and full containment both ways. In the second, two
  // rectangles touch along x = 10 and y = 0 without sharing area, and one lies apart.
  const Case cases[] = {
      {{5.0f, 5.0f, 10.0f, 10.0f}, true}, {{2.0f, 2.0f, 1.0f, 1.0f}, true},   {{-5.0f, -5.0f, 20.0f, 20.0f}, true},
      {{10.0f, 0.0f, 5.0f, 5.0f}, false}, {{0.0f, -5.0f, 5.0f, 5.0f}, false}, {{20.0f, 20.0f, 1.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.Overlaps(c.other), c.overlaps) << c.other;
    EXPECT_EQ(c.other.Overlaps(rect), c.overlaps) << c.other;
  }
}

TEST(RectTest, MinMaxRectAndDerivedValues) {
  // MinMaxRect takes two corners while the constructor takes a size: 5 - 1 = 4 wide and 8 - 2 = 6
  // high.
  Rect rect = Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f);
  EXPECT_EQ(rect, Rect(1.0f, 2.0f, 4.0f, 6.0f));
  EXPECT_EQ(rect.Center(), Vector2(3.0f, 5.0f));
  EXPECT_EQ(rect.Size(), Vector2(4.0f, 6.0f));
  EXPECT_EQ(rect.Position(), Vector2(1.0f, 2.0f));
  EXPECT_FLOAT_EQ(rect.XMax(), 5.0f);
  EXPECT_FLOAT_EQ(rect.YMax(), 8.0f);
}

// ---- Matrix4x4 ----

TEST(Matrix4x4Test, LayoutIsColumnMajor) {
  Matrix4x4 t = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Identity(), Vector3::One());
  // The translation fills the fourth column, and an element sits at row + 4 * column: (0, 3) is
  // m[12] and (2, 3) is m[14].
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t(2, 3), 3.0f);
  EXPECT_EQ(t.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  Quaternion rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  Matrix4x4 trs = Matrix4x4::TRS({10.0f, 0.0f, 0.0f}, rotation, {2.0f, 1.0f, 3.0f});
  // (0,0,1) -> scaled (0,0,3) -> rotated (3,0,0) -> moved (13,0,0).
  EXPECT_TRUE(Near(trs.MultiplyPoint3x4(Vector3::Forward()), {13.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(trs.MultiplyPoint(Vector3::Forward()), {13.0f, 0.0f, 0.0f}));
  // A direction is scaled and rotated but not moved, so the 10 is missing.
  EXPECT_TRUE(Near(trs.MultiplyVector(Vector3::Forward()), {3.0f, 0.0f, 0.0f}));
}

TEST(Matrix4x4Test, ParentChainComposesLikeNestedTransforms) {
  Matrix4x4 root = Matrix4x4::TRS({5.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 90.0f), {2.0f, 2.0f, 2.0f});
  Matrix4x4 parent = Matrix4x4::TRS({0.0f, 1.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::One());
  Matrix4x4 child = Matrix4x4::TRS({0.0f, 0.0f, 1.0f}, Quaternion::Identity(), {1.0f, 3.0f, 1.0f});
  Vector3 local{1.0f, 1.0f, 0.0f};

  // Applied from the innermost outwards: (1, 1, 0) becomes (1, 3, 1) in the parent, (1, 4, -1) in
  // the root and (-3, 2, -2) in the world.
  Vector3 expected = root.MultiplyPoint3x4(parent.MultiplyPoint3x4(child.MultiplyPoint3x4(local)));
  Matrix4x4 world = root * parent * child;
  EXPECT_TRUE(Near(world.MultiplyPoint3x4(local), expected));
  // The reversed product must miss the point, which shows that the order of the factors matters
  // for these values.
  EXPECT_FALSE(Near((child * parent * root).MultiplyPoint3x4(local), expected));
  // Child origin: (0,0,1) -> parent yaw 90 -> (1,1,0) -> root roll 90, scale 2 -> (-2,2,0) + (5,0,0).
  EXPECT_TRUE(Near(world.GetPosition(), {3.0f, 2.0f, 0.0f}));
  EXPECT_TRUE(Near(world.Inverse().MultiplyPoint3x4(expected), local));
}

TEST(Matrix4x4Test, InverseOfGeneralMatrix) {
  Matrix4x4 trs = Matrix4x4::TRS({-3.0f, 7.0f, 2.5f}, Quaternion::Euler(15.0f, -40.0f, 70.0f), {0.5f, 2.0f, 4.0f});
  EXPECT_TRUE(Near(trs * trs.Inverse(), Matrix4x4::Identity()));
  EXPECT_TRUE(Near(trs.Inverse() * trs, Matrix4x4::Identity()));

  // Non-affine, with a projective bottom row and nothing symmetric to hide index mix-ups.
  Matrix4x4 general;
  // Filled column by column, so the bottom row is every fourth value: 0.5, 1, 0, 2. An inverse
  // that assumed 0, 0, 0, 1 there would fail.
  const float values[16] = {2, 0, 1, 0.5f, 1, 3, 0, 1, -1, 2, 4, 0, 3, -2, 1, 2};
  for (int i = 0; i < 16; ++i) {
    general.m[i] = values[i];
  }
  EXPECT_TRUE(Near(general * general.Inverse(), Matrix4x4::Identity()));
  EXPECT_TRUE(Near(general.Inverse().Inverse(), general));
}

TEST(Matrix4x4Test, SingularInverseIsZero) {
  // A y scale of 0 flattens space onto a plane. The determinant is 0 and no inverse exists, so the
  // zero matrix is returned instead of infinities.
  Matrix4x4 flat = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f), {1.0f, 0.0f, 1.0f});
  EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
  EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
  Matrix4x4 projective;
  // A new matrix starts as the identity, so these two changes make the bottom row 0, 0, 1, 0.
  projective(3, 2) = 1.0f;  // w = z
  projective(3, 3) = 0.0f;
  // Here w is 2, and (4, 6, 2) / 2 = (2, 3, 1). The 3x4 variant below ignores the bottom row and
  // leaves the point as it is.
  EXPECT_TRUE(Near(projective.MultiplyPoint({4.0f, 6.0f, 2.0f}), {2.0f, 3.0f, 1.0f}));
  EXPECT_TRUE(Near(projective.MultiplyPoint3x4({4.0f, 6.0f, 2.0f}), {4.0f, 6.0f, 2.0f}));
}

}  // namespace
}  // namespace dots::platform
