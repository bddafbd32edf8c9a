/*
 * Drives a countdown timer by fixed steps of 0.02 s and compares the steps at which it ticks with
 * the expected ones. The fixture's handler records the frame number of each tick; a test sets the
 * interval and flags, calls Begin and advances the engine. A tick comes at the step that takes the
 * countdown below zero, not at the one that reaches it. Frame numbers run on through a test, so
 * later expectations count from its start, not from the last Begin.
 */
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "shell/DispatcherTimer.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using dots::testing::TestEngine;
using platform::Ref;
using platform::TimeSpan;

class DispatcherTimerTest : public ::testing::Test {
 protected:
  // Frames of exactly one fixed step, so frame n is fixed step n.
  TestEngine t{0.02};
  DispatcherTimer* timer = t.CreateObject("Timer")->AddComponent<DispatcherTimer>();
  std::vector<int> tickSteps;

  void SetUp() override {
    timer->Tick.Add([this](platform::Object* sender, const platform::EventArgs&) {
      EXPECT_EQ(sender, timer);
      tickSteps.push_back(t.engine().GetTime().FrameCount());
    });
  }
};

TEST_F(DispatcherTimerTest, ZeroIntervalTicksAtTheFirstStepAndLoopedAtEveryStep) {
  timer->Begin();
  t.Step(3);
  EXPECT_EQ(tickSteps, std::vector<int>{1});
  EXPECT_FALSE(timer->IsEnabled);

  tickSteps.clear();
  timer->IsLooped = true;
  timer->Begin();
  t.Step(3);
  EXPECT_EQ(tickSteps, (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(timer->IsEnabled);
}

TEST_F(DispatcherTimerTest, MillisecondsAreUsedOnlyWithoutAnInterval) {
  timer->IntervalMilliseconds = 250;
  timer->Begin();
  // Begin turns the milliseconds into Interval when that is zero. Below, Interval is already set,
  // so the 250 still in IntervalMilliseconds is ignored.
  EXPECT_EQ(timer->Interval, TimeSpan::FromMilliseconds(250));

  timer->Interval = TimeSpan::FromMilliseconds(100);
  timer->Begin();
  EXPECT_EQ(timer->Interval, TimeSpan::FromMilliseconds(100));
}

TEST_F(DispatcherTimerTest, ReachingExactlyZeroWaitsForTheNextStep) {
  timer->Interval = TimeSpan::FromMilliseconds(20);  // one step brings the countdown to exactly 0
  timer->Begin();
  t.Step();
  EXPECT_TRUE(tickSteps.empty());
  EXPECT_EQ(timer->RemainingSeconds(), 0.0f);
  t.Step();
  EXPECT_EQ(tickSteps, std::vector<int>{2});
}

TEST_F(DispatcherTimerTest, NeverEarlyAtMostOneStepLateAndWithoutCarryOver) {
  timer->Interval = TimeSpan::FromMilliseconds(250);
  timer->IsLooped = true;
  timer->Begin();
  t.Step(40);
  // 13 steps are 260 ms, the first multiple of 20 above 250, so 40 steps hold ticks at 13, 26 and
  // 39.
  ASSERT_EQ(tickSteps.size(), 3u);
  int previous = 0;
  for (int step : tickSteps) {
    // 12.5 steps per period: the tick is at step 13 of each period, and the
    // period restarts there, so the half step of drift is never recovered.
    EXPECT_EQ(step - previous, 13);
    previous = step;
  }
}

TEST_F(DispatcherTimerTest, OneShotStaysStoppedUntilBegunAgain) {
  timer->Interval = TimeSpan::FromMilliseconds(40);
  timer->Begin();
  t.Step(10);
  EXPECT_EQ(tickSteps, std::vector<int>{3});
  timer->Begin();
  t.Step(10);
  // The second Begin comes after step 10; 40 ms reach zero at step 12, and step 13 ticks.
  EXPECT_EQ(tickSteps, (std::vector<int>{3, 13}));
}

TEST_F(DispatcherTimerTest, BeginRestartsAndStopKeepsTheRemainder) {
  timer->Interval = TimeSpan::FromMilliseconds(100);
  timer->Begin();
  t.Step(4);
  timer->Begin();  // restart: counts the full interval again
  t.Step(4);
  // Eight steps are 160 ms, enough for a tick at step 6 had the second Begin not restarted the 100
  // ms.
  EXPECT_TRUE(tickSteps.empty());
  timer->Stop();
  const float remaining = timer->RemainingSeconds();
  t.Step(10);
  EXPECT_TRUE(tickSteps.empty());
  EXPECT_EQ(timer->RemainingSeconds(), remaining);
  timer->Begin();
  t.Step(5);
  EXPECT_TRUE(tickSteps.empty());  // from the full 100 ms, not the remainder
  t.Step(1);
  EXPECT_EQ(tickSteps.size(), 1u);
}

TEST_F(DispatcherTimerTest, DisabledWithoutStopPausesAndResumes) {
  timer->StopOnDisable = false;
  timer->Interval = TimeSpan::FromMilliseconds(100);
  timer->Begin();
  t.Step(3);
  timer->SetEnabled(false);
  t.Step(20);
  EXPECT_TRUE(tickSteps.empty());
  // IsEnabled tells that the countdown is on, apart from the component's own enabled state, so it
  // stays true through the pause.
  EXPECT_TRUE(timer->IsEnabled);
  timer->SetEnabled(true);
  t.Step(2);
  EXPECT_TRUE(tickSteps.empty());
  t.Step(1);
  EXPECT_EQ(tickSteps, std::vector<int>{26});  // 3 steps before, 3 after: the sixth step overshoots
}

TEST_F(DispatcherTimerTest, DisablingStopsByDefaultAndCanDestroy) {
  timer->Interval = TimeSpan::FromMilliseconds(20);
  timer->Begin();
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->IsEnabled);

  Ref<DispatcherTimer> ref = timer;
  // Enabled again so that deactivating the owner below is a new disabling, this time with
  // DestroyOnDisable set.
  timer->SetEnabled(true);
  timer->DestroyOnDisable = true;
  timer->Owner().SetActive(false);
  EXPECT_FALSE(ref);
  t.Step();
  EXPECT_EQ(t.engine().RootObjects().front()->ComponentCount(), 0);
}

}  // namespace
}  // namespace dots
