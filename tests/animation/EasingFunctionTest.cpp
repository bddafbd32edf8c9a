/*
 * Checks the easing curves against formulas computed separately in double precision. The table
 * kCurves pairs a factory with the curve's EaseIn formula, and Modded derives the other three
 * modes from that one formula, so a new curve needs a single table entry to be tested in four
 * modes. The tests after it pin what a tolerance would hide: exact edge values, defaults, the
 * joints of the bounce and the error for an unknown mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>

#include "animation/BackEase.h"
#include "animation/BounceEase.h"
#include "animation/CircleEase.h"
#include "animation/CubicEase.h"
#include "animation/CurveEase.h"
#include "animation/EasingFunctionBase.h"
#include "animation/ElasticEase.h"
#include "animation/ExponentialEase.h"
#include "animation/Linear.h"
#include "animation/PowerEase.h"
#include "animation/QuadraticEase.h"
#include "animation/QuarticEase.h"
#include "animation/QuinticEase.h"
#include "animation/SineEase.h"

namespace dots {
namespace {

using Reference = std::function<double(double)>;

// Reference curves, written from the textbook formulas in double precision.
double Bounce(double u) {
  // Four parabolas of equal steepness that meet at height 1. Since 7.5625 is 2.75 squared, the
  // first piece reaches 1 at u = 1 / 2.75, and the second, with its floor at 0.75, adds 7.5625 *
  // (0.5 / 2.75)^2 = 0.25 at u = 2 / 2.75 to reach 1 again.
  const double k = 7.5625;
  if (u < 1 / 2.75) return k * u * u;
  if (u < 2 / 2.75) return k * std::pow(u - 1.5 / 2.75, 2) + 0.75;
  if (u < 2.5 / 2.75) return k * std::pow(u - 2.25 / 2.75, 2) + 0.9375;
  return k * std::pow(u - 2.625 / 2.75, 2) + 0.984375;
}

// Runs from 0 to 1 but dips below 0 while t is under a / (a + 1). With a = 1.70158, t = 0.5 gives
// about -0.088.
double Back(double t, double a) { return t * t * ((a + 1) * t - a); }

// EaseOut is EaseIn turned by half a turn, and the two mixed modes squeeze one into each half. For
// t * t in EaseInOut, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 0.75 / 2 + 0.5 =
// 0.875. The middle belongs to the second half, which shows where f(0) is not 0: for a constant 1,
// EaseOutIn at 0.5 is 1, while the first half would give 0.
double Modded(EasingMode mode, double t, const Reference& f) {
  auto out = [&](double x) { return 1 - f(1 - x); };
  switch (mode) {
    case EasingMode::EaseIn:
      return f(t);
    case EasingMode::EaseOut:
      return out(t);
    case EasingMode::EaseInOut:
      return t < 0.5 ? f(2 * t) / 2 : out(2 * t - 1) / 2 + 0.5;
    case EasingMode::EaseOutIn:
      return t < 0.5 ? out(2 * t) / 2 : f(2 * t - 1) / 2 + 0.5;
  }
  // NAN compares false with everything, so a mode not handled above fails EXPECT_NEAR instead of
  // passing by chance.
  return NAN;
}

struct CurveCase {
  std::string name;
  // A factory rather than an object, because the test changes the mode of what it gets.
  std::function<std::shared_ptr<EasingFunctionBase>()> make;
  // The curve in EaseIn mode; Modded supplies the rest.
  Reference f;
};

// GoogleTest finds this by argument lookup and shows the name in its messages in place of the raw
// bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class EveryCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EveryCurve, MatchesReferenceInEveryMode) {
  const CurveCase& c = GetParam();
  const auto easing = c.make();
  for (EasingMode mode : {EasingMode::EaseIn, EasingMode::EaseOut, EasingMode::EaseInOut, EasingMode::EaseOutIn}) {
    easing->SetEasingMode(mode);
    for (double t : {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0}) {
      EXPECT_NEAR(easing->FunctionAndMode(static_cast<float>(t)), Modded(mode, t, c.f), 1e-5)
          << "mode " << static_cast<int>(mode) << " at t = " << t;
    }
  }
}

std::shared_ptr<EasingFunctionBase> Power(float power) {
  auto e = std::make_shared<PowerEase>();
  e->SetPower(power);
  return e;
}

std::shared_ptr<EasingFunctionBase> Back(float amplitude) {
  auto e = std::make_shared<BackEase>();
  e->Amplitude = amplitude;
  return e;
}

std::shared_ptr<EasingFunctionBase> SmoothCurve() {
  auto e = std::make_shared<CurveEase>();
  // Two keys, at (0, 0) and (1, 1), are expected to join as 3t^2 - 2t^3, for example 0.15625 at t
  // = 0.25.
  e->Curve = AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
  return e;
}

// Outside the instantiation macro, whose own locals the lambdas would shadow.
const CurveCase kCurves[] = {
    CurveCase{"Linear", [] { return std::make_shared<Linear>(); }, [](double t) { return t; }},
    CurveCase{"Quadratic", [] { return std::make_shared<QuadraticEase>(); }, [](double t) { return t * t; }},
    CurveCase{"Cubic", [] { return std::make_shared<CubicEase>(); }, [](double t) { return std::pow(t, 3); }},
    CurveCase{"Quartic", [] { return std::make_shared<QuarticEase>(); }, [](double t) { return std::pow(t, 4); }},
    CurveCase{"Quintic", [] { return std::make_shared<QuinticEase>(); }, [](double t) { return std::pow(t, 5); }},
    CurveCase{"PowerDefault", [] { return std::make_shared<PowerEase>(); }, [](double) { return 1.0; }},
    CurveCase{"Power2_5", [] { return Power(2.5f); }, [](double t) { return std::pow(t, 2.5); }},
    CurveCase{"Sine", [] { return std::make_shared<SineEase>(); },
              [](double t) { return 1 - std::cos(t * std::numbers::pi / 2); }},
    CurveCase{"Circle", [] { return std::make_shared<CircleEase>(); },
              [](double t) { return 1 - std::sqrt(1 - t * t); }},
    CurveCase{"Exponential", [] { return std::make_shared<ExponentialEase>(); },
              [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    CurveCase{"BackDefault", [] { return std::make_shared<BackEase>(); }, [](double t) { return Back(t, 1.70158); }},
    CurveCase{"BackAmplitude0_5", [] { return Back(0.5f); }, [](double t) { return Back(t, 0.5); }},
    CurveCase{"Elastic", [] { return std::make_shared<ElasticEase>(); },
              [](double t) {
                // The sine term already gives 1 at t = 1, up to rounding; the special case makes
                // it exact. At t = 0 the curve is not quite 0 but about -0.0005, which is more
                // than the tolerance of 1e-5, so the tested class must keep that small offset.
                return t == 1 ? 1 : -std::pow(2, 10 * (t - 1)) * std::sin((t - 1.075) * 2 * std::numbers::pi / 0.3);
              }},
    CurveCase{"Bounce", [] { return std::make_shared<BounceEase>(); }, [](double t) { return 1 - Bounce(1 - t); }},
    CurveCase{"CurveSmoothstep", SmoothCurve, [](double t) { return 3 * t * t - 2 * t * t * t; }}};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, hence Power2_5 and not Power2.5.
std::string CurveName(const ::testing::TestParamInfo<CurveCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Curves, EveryCurve, ::testing::ValuesIn(kCurves), CurveName);

TEST(EasingFunctionTest, ExactValuesAtTheEdges) {
  QuadraticEase quadratic;
  quadratic.SetEasingMode(EasingMode::EaseInOut);
  EXPECT_EQ(quadratic.FunctionAndMode(0.25f), 0.125f);
  EXPECT_EQ(quadratic.FunctionAndMode(0.5f), 0.5f);
  EXPECT_EQ(quadratic.FunctionAndMode(0.75f), 0.875f);

  EXPECT_EQ(ElasticEase().FunctionAndMode(1.0f), 1.0f);
  // Without a special case the formula would give 2^-10 here, about 0.001, and a value eased from
  // rest would start with a small jump.
  EXPECT_EQ(ExponentialEase().FunctionAndMode(0.0f), 0.0f);

  PowerEase power;
  EXPECT_EQ(power.Power(), 0.0f);
  // The default power of 0 makes even the start 1, as 0 to the power 0 is 1 in pow.
  EXPECT_EQ(power.FunctionAndMode(0.0f), 1.0f);
  EXPECT_EQ(BackEase().Amplitude, 1.70158f);
  EXPECT_EQ(Linear().EasingMode(), EasingMode::EaseIn);
}

TEST(EasingFunctionTest, BounceOutHitsItsFloorsAndPeaks) {
  BounceEase bounce;
  // The curve is 1 - b(1 - t), and EaseOut takes 1 minus its mirror image, so both reversals
  // cancel.
  bounce.SetEasingMode(EasingMode::EaseOut);  // EaseOut of this curve is b itself
  const struct {
    double t, value;
  } landmarks[] = {{0, 0},
                   {1 / 2.75, 1},
                   {1.5 / 2.75, 0.75},
                   {2 / 2.75, 1},
                   {2.25 / 2.75, 0.9375},
                   {2.5 / 2.75, 1},
                   {2.625 / 2.75, 0.984375},
                   {1, 1}};
  for (const auto& l : landmarks) {
    EXPECT_NEAR(bounce.FunctionAndMode(static_cast<float>(l.t)), l.value, 1e-5) << "t = " << l.t;
  }
  // Either side of each threshold the right piece is used.
  for (double threshold : {1 / 2.75, 2 / 2.75, 2.5 / 2.75}) {
    // At a threshold the neighbouring pieces are both 1, so a wrong choice would not show there.
    // At 1 / 2.75 + 0.01 the second piece gives about 0.973, while the first would give about
    // 1.056.
    for (double t : {threshold - 0.01, threshold + 0.01}) {
      EXPECT_NEAR(bounce.FunctionAndMode(static_cast<float>(t)), Bounce(t), 1e-5) << "t = " << t;
    }
  }
}

TEST(EasingFunctionTest, UnknownModeThrows) {
  Linear linear;
  // Setting the mode must not throw: it stands outside EXPECT_THROW, and the error is due when the
  // function is evaluated.
  linear.SetEasingMode(static_cast<EasingMode>(7));
  EXPECT_THROW(linear.FunctionAndMode(0.5f), std::out_of_range);
}

}  // namespace
}  // namespace dots
