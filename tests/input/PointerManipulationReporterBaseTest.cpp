/*
 * Drives a pointer reporter with simulated touches and mouse input, one engine step at a time, and
 * checks the exact list of pointers each step raises. BoxReporter supplies a fixed inside test,
 * and the fixture's handler stores whatever Manipulated raises. Each test sets the input first and
 * then calls Frame(), because the step is what turns input into an event. The outcome is one of
 * three: no event, an event with an empty list, or an event with pointers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "input/PointerManipulationReporterBase.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Vector2;
using platform::Vector3;
using A = PointerActionEnum;

// Inside is 100 < x < 300, 100 < y < 200.
class BoxReporter : public PointerManipulationReporterBase {
 public:
  bool IsPointInner(const Vector3& p) const override { return p.x > 100 && p.x < 300 && p.y > 100 && p.y < 200; }
};

class PointerManipulationReporterBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reporter = t.CreateObject("Area")->AddComponent<BoxReporter>();
    reporter->Manipulated.Add([this](platform::Object* sender, const std::vector<Pointer>& pointers) {
      EXPECT_EQ(sender, reporter);
      frames.push_back(pointers);
    });
  }
  // Steps one frame and returns what it raised (nullopt: nothing).
  std::optional<std::vector<Pointer>> Frame() {
    frames.clear();
    t.Step();
    // No event (nullopt) and an event with an empty list are different results; the tests for the
    // end of a gesture depend on telling them apart.
    if (frames.empty()) return std::nullopt;
    EXPECT_EQ(frames.size(), 1u);
    return frames.front();
  }
  // The default delta is zero, so an expected pointer written without one also asserts that no
  // movement was reported.
  static Pointer P(int id, A action, float x, float y, Vector2 delta = {}) {
    return Pointer(id, action, {x, y, 0}, delta);
  }

  testing::TestEngine t;
  BoxReporter* reporter = nullptr;
  std::vector<std::vector<Pointer>> frames;
};

TEST_F(PointerManipulationReporterBaseTest, FingerDraggedOutDropsOutThenOneEmptyList) {
  EXPECT_EQ(Frame(), std::nullopt);  // enabled with nothing pressed: nothing
  t.TouchDown(4, {150, 150});
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(4, A::Down, 150, 150)}));
  t.TouchMove(4, {160, 155});
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(4, A::Move, 160, 155, {10, 5})}));
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(4, A::Move, 160, 155)}));  // held still
  t.TouchMove(4, {400, 155});
  // A finger that leaves the area gets no Up; it just drops out of the list, unlike the mouse.
  EXPECT_EQ(Frame(), std::vector<Pointer>{});  // outside: the one empty list
  t.TouchUp(4, {400, 155});
  EXPECT_EQ(Frame(), std::nullopt);
  EXPECT_EQ(Frame(), std::nullopt);
}

TEST_F(PointerManipulationReporterBaseTest, TwoFingersInTouchOrderAndUp) {
  t.TouchDown(0, {120, 120});
  t.TouchDown(1, {250, 180});
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(0, A::Down, 120, 120), P(1, A::Down, 250, 180)}));
  t.TouchUp(0, {120, 120});
  // Finger 1 did not move, yet it is still listed, as a Move with a zero delta.
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(0, A::Up, 120, 120), P(1, A::Move, 250, 180)}));
}

TEST_F(PointerManipulationReporterBaseTest, MousePressMoveReleaseThenOneEmptyList) {
  t.MouseDown({150, 150});
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(-1, A::Down, 150, 150)}));
  t.MouseMove({170, 140});
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(-1, A::Move, 170, 140, {20, -10})}));
  t.MouseUp({175, 140});
  // The release reports its own position, 175, but a zero delta, although the mouse moved 5 since
  // the last frame.
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(-1, A::Up, 175, 140)}));
  EXPECT_EQ(Frame(), std::vector<Pointer>{});
  EXPECT_EQ(Frame(), std::nullopt);
}

TEST_F(PointerManipulationReporterBaseTest, MouseLeavingIsUpAndComingBackIsAFreshDown) {
  t.MouseDown({50, 150});  // pressed outside: nothing until inside
  EXPECT_EQ(Frame(), std::nullopt);
  t.MouseMove({110, 150});
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(-1, A::Down, 110, 150)}));
  t.MouseMove({350, 150});
  // The Up carries the position outside the area, 350, not the last one inside.
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(-1, A::Up, 350, 150)}));
  EXPECT_EQ(Frame(), std::vector<Pointer>{});
  t.MouseMove({200, 150});
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(-1, A::Down, 200, 150)}));
}

TEST_F(PointerManipulationReporterBaseTest, MouseCountsOnlyWhenNoTouchIsInside) {
  t.TouchDown(2, {10, 10});  // outside
  t.MouseDown({150, 150});
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(-1, A::Down, 150, 150)}));
  t.TouchDown(3, {200, 150});  // inside: the touch wins
  // The mouse pointer vanishes without an Up once a touch inside takes over.
  EXPECT_EQ(Frame(), (std::vector<Pointer>{P(3, A::Down, 200, 150)}));
}

}  // namespace
}  // namespace dots
