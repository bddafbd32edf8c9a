/*
 * Runs a Storyboard inside a test engine, where a step of the engine is one frame of 0.1 s. After
 * Begin, a frame ticks the enabled children; a frame that finds none left raises Completed and
 * destroys the board. Stop ends it early without Completed, and IsDestroyOnStop decides whether
 * the board outlives that. The tests watch the board through a Ref that turns false once it is
 * destroyed, and count values and Completed calls from handlers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animation/DoubleAnimation.h"
#include "animation/Storyboard.h"
#include "platform/core/Ref.h"
#include "platform/system/TimeSpan.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Ref;
using platform::TimeSpan;

// A 0.1 s frame engine with one storyboard on one object.
class StoryboardTest : public ::testing::Test {
 protected:
  // The engine member is declared before board, so it already exists when this initializer creates
  // the object in it.
  StoryboardTest() : board(engine.CreateObject("Board")->AddComponent<Storyboard>()) {
    board->Completed.Add([this](platform::Object* sender, const platform::EventArgs&) {
      ++completed;
      completedBy = sender;
      enabledWhenCompleted = board->IsEnabled;
    });
  }

  // A child that records what it delivers into `values`.
  std::shared_ptr<DoubleAnimation> AddChild(float from, float to, double seconds, std::vector<float>& values) {
    auto a = AddSilentChild(from, to, seconds);
    a->Tick.Add([&values](const AnimationValue& v) { values.push_back(std::get<float>(v)); });
    return a;
  }

  // A child with no Tick handler, which by itself never reaches its end.
  std::shared_ptr<DoubleAnimation> AddSilentChild(float from, float to, double seconds) {
    auto a = std::make_shared<DoubleAnimation>();
    a->From = from;
    a->To = to;
    a->Duration = TimeSpan::FromSeconds(seconds);
    board->Children.push_back(a);
    return a;
  }

  testing::TestEngine engine{0.1};
  Ref<Storyboard> board;
  int completed = 0;
  platform::Object* completedBy = nullptr;
  // Starts as true so that false proves the handler ran and found the board already disabled.
  bool enabledWhenCompleted = true;
};

TEST_F(StoryboardTest, TicksEveryFrameAndCompletesTheFrameAfterTheLastValue) {
  std::vector<float> values;
  AddChild(0, 100, 1, values);
  // Kept because board reads as empty after the destruction. The pointer is compared with the
  // sender and not followed.
  Storyboard* const raw = board.Get();

  engine.Step(2);  // not begun yet
  EXPECT_TRUE(values.empty());

  board->Begin();
  engine.Step();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_FLOAT_EQ(values[0], 10);

  engine.Step(9);  // ten 0.1f frames reach the end
  ASSERT_EQ(values.size(), 10u);
  EXPECT_EQ(values.back(), 100);
  EXPECT_EQ(completed, 0);
  ASSERT_TRUE(board);

  // The tenth frame delivered the last value and disabled the child. This eleventh one finds
  // nothing left to tick, so it completes and destroys the board in the same frame.
  engine.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(completedBy, raw);
  EXPECT_FALSE(enabledWhenCompleted);
  EXPECT_FALSE(board);

  engine.Step(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(values.size(), 10u);
}

TEST_F(StoryboardTest, UsesTheScaledFrameTime) {
  std::vector<float> values;
  AddChild(0, 100, 1, values);
  engine.engine().GetTime().SetTimeScale(0.5f);
  board->Begin();
  engine.Step();
  ASSERT_EQ(values.size(), 1u);
  // A frame of 0.1 s at half speed moves the clock by 0.05, which is 5 of 100.
  EXPECT_FLOAT_EQ(values[0], 5);
}

TEST_F(StoryboardTest, EmptyStoryboardCompletesAtItsFirstFrameEvenIfKeptOnStop) {
  // The flag applies to Stop alone; completing destroys the board regardless.
  board->IsDestroyOnStop = false;
  board->Begin();
  engine.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(board);
}

TEST_F(StoryboardTest, WaitsForTheLongestChildAndSkipsDisabledOnes) {
  std::vector<float> shortValues, longValues, lateValues;
  AddChild(0, 1, 0.2, shortValues);
  AddChild(0, 1, 0.5, longValues);
  // A begin time of 0.6 lies past the duration of 0.5, so Begin leaves this child disabled. It
  // must neither deliver a value nor hold back Completed.
  AddChild(0, 1, 0.5, lateValues)->BeginTime = TimeSpan::FromSeconds(0.6);  // disabled from the start
  board->Begin();

  engine.Step(5);
  EXPECT_EQ(shortValues.size(), 2u);
  EXPECT_EQ(longValues.size(), 5u);
  EXPECT_TRUE(lateValues.empty());
  EXPECT_EQ(completed, 0);

  // The short child was done after two frames and the long one after five, so the sixth completes.
  engine.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(board);
}

TEST_F(StoryboardTest, StopDestroysUnlessToldToKeep) {
  AddSilentChild(0, 1, 1);
  board->Begin();
  engine.Step();
  board->Stop();
  EXPECT_FALSE(board);  // at once, not at the end of the frame
  EXPECT_EQ(completed, 0);
}

TEST_F(StoryboardTest, KeptAfterStopAndBeginRestartsEveryChild) {
  std::vector<float> first, second;
  const auto a = AddChild(0, 100, 1, first);
  const auto b = AddChild(0, 100, 1, second);
  b->BeginTime = TimeSpan::FromMilliseconds(-200);
  board->IsDestroyOnStop = false;
  board->Begin();
  engine.Step(5);

  board->Stop();
  engine.Step(3);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Children.size(), 2u);
  EXPECT_EQ(first.size(), 5u);
  // From -0.2 the clock reaches -0.1, then 0, so frames two to five deliver.
  EXPECT_EQ(second.size(), 4u);  // waits one frame; the second lands the clock on 0
  EXPECT_EQ(completed, 0);

  first.clear();
  second.clear();
  // Both clocks start over: the first child gives 10 again instead of going on from 50.
  board->Begin();
  engine.Step(2);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_FLOAT_EQ(first[0], 10);
  ASSERT_EQ(second.size(), 1u);  // delayed again by its begin time
  EXPECT_NEAR(second[0], 0, 1e-4);

  // The delayed child needs about 1.2 s in total, so 20 frames are ample. Completion then destroys
  // the board although it is kept on Stop.
  EXPECT_TRUE(engine.StepUntil([&] { return completed > 0; }, 20));
  EXPECT_FALSE(board);
}

// Either child is enough to keep the board running: one cannot end without a handler, the other
// turns round at its ends. Stop is the way out.
TEST_F(StoryboardTest, ChildWithoutHandlerOrRepeatingForeverNeverCompletes) {
  AddSilentChild(0, 1, 0.3);
  std::vector<float> values;
  const auto forever = AddChild(0, 1, 0.2, values);
  forever->AutoReverse = true;
  forever->RepeatForever = true;
  board->Begin();

  engine.Step(100);
  EXPECT_EQ(completed, 0);
  ASSERT_TRUE(board);
  EXPECT_EQ(values.size(), 100u);

  board->Stop();
  EXPECT_FALSE(board);
}

TEST_F(StoryboardTest, ToleratesNullChildAndHandlerThatEmptiesTheList) {
  board->Children.push_back(nullptr);
  auto a = std::make_shared<DoubleAnimation>();
  a->Duration = TimeSpan::FromSeconds(1);
  // Clearing the list from inside a tick drops the child being ticked and changes the list while
  // the board walks it. The board has to survive both.
  a->Tick.Add([this](const AnimationValue&) { board->Children.clear(); });
  board->Children.push_back(a);
  a.reset();  // the list holds the only reference
  board->Begin();

  engine.Step();
  EXPECT_TRUE(board->Children.empty());
  EXPECT_EQ(completed, 0);
  // The list is now empty, so this frame completes like a board without children.
  engine.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine.Log().Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace dots
