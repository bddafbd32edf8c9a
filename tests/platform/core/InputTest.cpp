/*
 * Feeds touch, mouse and key events through the test engine and checks what Input reports frame by
 * frame. Events sent between two calls of Step are taken in together by the next one, so the order
 * of sending and stepping decides which frame sees what. State such as Began, Ended or a key press
 * lasts for a single frame.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using dots::testing::TestEngine;

class InputTest : public ::testing::Test {
 protected:
  TestEngine t;
  // Refers into the engine above, so it must stay declared after it.
  Input& input = t.engine().GetInput();
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltas) {
  t.TouchDown(3, {10, 10});
  t.Step();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);

  t.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  t.TouchMove(3, {15, 12});
  // Both moves fall in one frame and merge: the last position wins, and the delta runs from the
  // previous frame's (10, 10) to (20, 20), not from (15, 12).
  t.TouchMove(3, {20, 20});
  t.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(20, 20));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, 10));

  t.TouchUp(3, {20, 20});
  t.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame so that it can be seen, and is gone in the next.
  t.Step();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameIsSeenOverTwoFrames) {
  t.TouchDown(0, {5, 5});
  t.TouchUp(0, {5, 5});
  t.MouseDown({1, 2});
  t.MouseUp({1, 2});
  // Press and release arrive together. The release is held back a frame, as otherwise a quick tap
  // would never show up as Began or as a button press.
  t.Step();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  t.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputTest, SeveralFingersAreIndependent) {
  t.TouchDown(0, {1, 1});
  t.TouchDown(1, {2, 2});
  t.Step();
  EXPECT_EQ(input.TouchCount(), 2);
  t.TouchUp(0, {1, 1});
  t.TouchMove(1, {3, 3});
  t.Step();
  // The lifted finger keeps its slot during its Ended frame, so the other finger is still at index
  // 1.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
}

TEST_F(InputTest, StrayEventsAreIgnored) {
  t.TouchMove(9, {1, 1});
  t.TouchUp(9, {1, 1});
  t.Push(MouseButtonInput{7, true, {1, 1}});
  t.Push(KeyInput{KeyCode::None, true});
  t.Step();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.GetMouseButton(7));
}

TEST_F(InputTest, BackKeyIsEscapeOrTheAndroidBackButton) {
  t.PressBack();
  t.Step();
  EXPECT_TRUE(input.BackKeyDown());
  t.Step();
  // One PressBack covers a press and its release: the press shows in the first frame and the
  // key-up in the second.
  EXPECT_FALSE(input.BackKeyDown());
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  t.PressKey(KeyCode::Back);
  t.Step();
  EXPECT_TRUE(input.BackKeyDown());
}

}  // namespace
}  // namespace dots::platform
