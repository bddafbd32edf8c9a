/*
 * Drives the animation classes by hand, with no engine: a test sets From, To, Duration and
 * sometimes BeginTime or an easing function, then ticks and compares the delivered values. Most of
 * it runs through Collect, which calls InitAnimation first and then OnTick until IsEnabled turns
 * false. InitAnimation sets the clock from BeginTime, so one animation object can be run again.
 * Exact comparisons are used at the ends and where steps such as 0.25 have no rounding error in
 * float.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "animation/BackEase.h"
#include "animation/DoubleAnimation.h"
#include "animation/Linear.h"
#include "animation/PowerEase.h"
#include "animation/QuadraticEase.h"
#include "animation/QuaternionAnimation.h"
#include "animation/Vector2Animation.h"
#include "animation/Vector3Animation.h"
#include "animation/Vector4Animation.h"
#include "platform/math/Quaternion.h"
#include "platform/system/TimeSpan.h"

namespace dots {
namespace {

using platform::Quaternion;
using platform::TimeSpan;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Starts the animation and ticks it until it ends (or maxTicks ran), keeping
// every delivered value.
template <class T>
std::vector<T> Collect(SimpleAnimationBase& animation, float step, int maxTicks = 1000) {
  // T has to be the type the animation delivers, since std::get throws on another variant
  // alternative. The handler writes into this local vector, so it is removed by its token before
  // the function returns; a later run or stray tick would otherwise write to a dead vector. The
  // maxTicks limit is what ends a run that repeats forever.
  std::vector<T> values;
  const auto token = animation.Tick.Add([&](const AnimationValue& v) { values.push_back(std::get<T>(v)); });
  animation.InitAnimation();
  for (int i = 0; i < maxTicks && animation.IsEnabled; ++i) animation.OnTick(step);
  animation.Tick.Remove(token);
  return values;
}

std::unique_ptr<DoubleAnimation> Double(float from, float to, double seconds) {
  auto a = std::make_unique<DoubleAnimation>();
  a->From = from;
  a->To = to;
  a->Duration = TimeSpan::FromSeconds(seconds);
  return a;
}

TEST(DoubleAnimationTest, RunsFromStartToExactEndThenRestsWithClockAtZero) {
  auto a = Double(0, 100, 1);
  // Linear is the easing function an animation has before one is set, which is why the values
  // below rise in even steps.
  ASSERT_NE(dynamic_cast<Linear*>(a->EasingFunction().get()), nullptr);

  const auto values = Collect<float>(*a, 0.1f);
  // Ten 0.1f steps add up to just over 1 in float, so the tenth tick is the end.
  ASSERT_EQ(values.size(), 10u);
  EXPECT_FLOAT_EQ(values[0], 10);  // progress 0 itself is never delivered
  EXPECT_FLOAT_EQ(values[4], 50);
  EXPECT_EQ(values.back(), 100);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_FALSE(a->IsEnabled);

  // The clock was reset to 0, so a stray tick starts over rather than staying at the end.
  std::vector<float> after;
  a->Tick.Add([&](const AnimationValue& v) { after.push_back(std::get<float>(v)); });
  // OnTick still delivers although IsEnabled is false, so stopping at the end is up to the
  // caller's loop.
  a->OnTick(0.1f);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_FLOAT_EQ(after[0], 10);
}

// With no duration there is no progress to compute: the first tick gives To, here 7, and ends the
// run.
TEST(DoubleAnimationTest, ZeroDurationDeliversTheEndAtOnce) {
  auto a = Double(3, 7, 0);
  EXPECT_EQ(Collect<float>(*a, 0.1f), std::vector<float>{7});
  EXPECT_FALSE(a->IsEnabled);
}

TEST(DoubleAnimationTest, AutoReverseRunsBackOnceAndLeavesTheEndsSwapped) {
  auto a = Double(0, 1, 1);
  a->AutoReverse = true;
  // At the fourth tick the end value 1 is delivered once, then From and To change places and the
  // clock runs from 0 again, so the next value is 0.75 and not a second 1. AutoReverse is cleared
  // at that turn, which is why the second end stops the animation.
  EXPECT_EQ(Collect<float>(*a, 0.25f), (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}));
  EXPECT_FALSE(a->IsEnabled);
  EXPECT_FALSE(a->AutoReverse);
  EXPECT_EQ(a->From, 1);
  EXPECT_EQ(a->To, 0);
}

TEST(DoubleAnimationTest, RepeatForeverKeepsReversing) {
  auto a = Double(0, 1, 1);
  a->AutoReverse = true;
  a->RepeatForever = true;
  const auto values = Collect<float>(*a, 0.25f, 40);
  ASSERT_EQ(values.size(), 40u);
  // Ends fall on indexes 3, 7, 11 and so on. Index 3 gives 3 / 4 = 0, an even leg that ends at 1;
  // index 7 gives 1, an odd leg that ends back at 0.
  for (std::size_t end = 3; end < values.size(); end += 4) {
    EXPECT_EQ(values[end], (end / 4) % 2 == 0 ? 1.0f : 0.0f) << "tick " << end;
  }
  // The run stopped because of the 40 tick limit. AutoReverse stays set here, unlike in a single
  // reverse, or the next end would have no turn.
  EXPECT_TRUE(a->IsEnabled);
  EXPECT_TRUE(a->AutoReverse);
}

TEST(DoubleAnimationTest, BeginTimeShiftsTheClock) {
  {
    // A negative begin time delays the first value.
    auto a = Double(0, 100, 1);
    // The clock starts at -0.3. The first 0.25 tick brings it to -0.05, still below 0, so nothing
    // is delivered; the second brings it to 0.2, which gives 20.
    a->BeginTime = TimeSpan::FromMilliseconds(-300);
    int ticks = 0;
    std::vector<float> values;
    a->Tick.Add([&](const AnimationValue& v) { values.push_back(std::get<float>(v)); });
    a->InitAnimation();
    while (values.empty() && ticks < 10) {
      a->OnTick(0.25f);
      ++ticks;
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(values[0], 20, 1e-4);
  }
  {
    // A positive one starts part-way.
    auto a = Double(0, 100, 1);
    a->BeginTime = TimeSpan::FromMilliseconds(500);
    const auto values = Collect<float>(*a, 0.1f);
    ASSERT_FALSE(values.empty());
    // The clock starts at 0.5 and the first tick moves it to 0.6 before the value is computed, so
    // 50 itself is not delivered.
    EXPECT_FLOAT_EQ(values[0], 60);
    EXPECT_EQ(values.back(), 100);
  }
  {
    // One beyond the duration leaves the animation disabled; one equal to it is enabled.
    auto a = Double(0, 100, 1);
    a->BeginTime = TimeSpan::FromMilliseconds(1001);
    EXPECT_TRUE(Collect<float>(*a, 0.1f).empty());
    EXPECT_FALSE(a->IsEnabled);
    // The same object is used again: InitAnimation reads the new BeginTime and enables it. The
    // first tick then passes the duration and delivers 100 as the one value.
    a->BeginTime = TimeSpan::FromSeconds(1);
    EXPECT_EQ(Collect<float>(*a, 0.1f), std::vector<float>{100});
  }
}

// Reaching the end counts only when there is a handler to receive it. The clock still advances
// meanwhile, so once a handler is added a tick of 0 seconds is enough to deliver the end and
// disable the animation.
TEST(DoubleAnimationTest, WithoutHandlerItNeverEnds) {
  auto a = Double(0, 100, 1);
  a->InitAnimation();
  for (int i = 0; i < 100; ++i) a->OnTick(1);
  EXPECT_TRUE(a->IsEnabled);

  std::vector<float> values;
  a->Tick.Add([&](const AnimationValue& v) { values.push_back(std::get<float>(v)); });
  a->OnTick(0);
  EXPECT_EQ(values, std::vector<float>{100});
  EXPECT_FALSE(a->IsEnabled);
}

TEST(DoubleAnimationTest, EasingShapesTheValues) {
  {
    auto a = Double(0, 1, 1);
    auto back = std::make_shared<BackEase>();
    back->SetEasingMode(EasingMode::EaseOut);
    a->SetEasingFunction(back);
    const auto values = Collect<float>(*a, 0.05f);
    // BackEase in EaseOut mode rises to about 1.1 near progress 0.58 and then comes back, so
    // values beyond To must not be clamped. The last value is still exactly To.
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 1.05f);
    EXPECT_EQ(values.back(), 1);
  }
  {
    auto a = Double(2, 8, 1);
    a->SetEasingFunction(std::make_shared<PowerEase>());
    const auto values = Collect<float>(*a, 0.25f);
    // The default power is 0 and any progress to the power 0 is 1, so all four ticks deliver To.
    // The parentheses matter: they make four elements of 8, where braces would make the two
    // elements 4 and 8.
    EXPECT_EQ(values, std::vector<float>(4, 8));
  }
  {
    // No easing function is taken as linear rather than failing at the first tick.
    auto a = Double(0, 100, 1);
    a->SetEasingFunction(nullptr);
    ASSERT_NE(a->EasingFunction(), nullptr);
    EXPECT_FLOAT_EQ(Collect<float>(*a, 0.25f)[0], 25);
  }
}

TEST(VectorAnimationTest, EveryComponentFollowsTheEasedProgress) {
  const auto quadratic = std::make_shared<QuadraticEase>();  // progress 0.5 eases to 0.25
  {
    Vector2Animation a;
    a.From = {0, 10};
    a.To = {8, -10};
    a.Duration = TimeSpan::FromSeconds(1);
    a.SetEasingFunction(quadratic);
    // With eased progress 0.25, x is 0 + 8 * 0.25 = 2 and y is 10 - 20 * 0.25 = 5. The second tick
    // ends the run on To itself.
    EXPECT_EQ(Collect<Vector2>(a, 0.5f), (std::vector<Vector2>{{2, 5}, {8, -10}}));
  }
  {
    Vector3Animation a;
    a.From = {0, 10, -4};
    a.To = {8, -10, 4};
    a.Duration = TimeSpan::FromSeconds(1);
    a.SetEasingFunction(quadratic);
    EXPECT_EQ(Collect<Vector3>(a, 0.5f), (std::vector<Vector3>{{2, 5, -2}, {8, -10, 4}}));
  }
  {
    Vector4Animation a;
    a.From = {0, 10, -4, 1};
    a.To = {8, -10, 4, 0};
    a.Duration = TimeSpan::FromSeconds(1);
    a.SetEasingFunction(quadratic);
    // The fourth component falls from 1 to 0, so a quarter of the way is 0.75.
    EXPECT_EQ(Collect<Vector4>(a, 0.5f), (std::vector<Vector4>{{2, 5, -2, 0.75f}, {8, -10, 4, 0}}));
  }
}

TEST(QuaternionAnimationTest, TurnsAlongTheArcAndOvershootsWithBackEase) {
  const Vector3 axis = Vector3::Up();
  QuaternionAnimation a;
  a.From = Quaternion::Identity();
  a.To = Quaternion::AngleAxis(90, axis);
  a.Duration = TimeSpan::FromSeconds(1);

  const auto linear = Collect<Quaternion>(a, 0.5f);
  ASSERT_EQ(linear.size(), 2u);
  EXPECT_TRUE(Quaternion::ApproximatelyEqual(linear[0], Quaternion::AngleAxis(45, axis)));
  EXPECT_EQ(linear[1], a.To);

  auto back = std::make_shared<BackEase>();
  back->SetEasingMode(EasingMode::EaseOut);
  a.SetEasingFunction(back);
  // The same animation runs a second time, now with the new easing function.
  const auto values = Collect<Quaternion>(a, 0.05f);
  float widest = 0;
  for (const Quaternion& q : values) {
    // Angle gives the size of the turn without a sign. That is enough to rebuild the rotation,
    // because this easing does not go below 0 on its way.
    const float angle = Quaternion::Angle(a.From, q);
    widest = std::max(widest, angle);
    // Still a turn about the same axis, only further.
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(q, Quaternion::AngleAxis(angle, axis), 1e-4f)) << q;
  }
  // The peak of about 1.1 is a turn of roughly 99 degrees. An interpolation that clamps its
  // progress to 1 would stop at 90 and fail here.
  EXPECT_GT(widest, 95);
  EXPECT_EQ(values.back(), a.To);
}

}  // namespace
}  // namespace dots
