#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "layout/StripScene.h"
#include "platform/log/Log.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::RigidbodyType2D;
using platform::Vector2;
using platform::Vector3;
using testing::StripScene;

constexpr int GlideFrames = 40;  // beyond 0.4 s

// Items touch edge to edge from the row's origin, whatever their widths, and
// come under the row unscaled; a second Redraw subscribes nothing twice.
TEST(StripManager, RedrawLaysItemsEdgeToEdgeAndSubscribesOnce) {
  StripScene s(3);
  s.items[1]->Owner().GetComponent<ui::BoxCollider>()->size = {100, 150, 0};
  platform::SceneObject* outside = s.t.CreateObject("Outside", s.root);
  outside->SetLocalScale({3, 3, 1});
  outside->AddComponent<ui::BoxCollider>()->size = {60, 10, 0};
  StripItem* late = outside->AddComponent<StripItem>();
  s.Activate();
  s.manager->AddNewItem(late);
  s.manager->Redraw();
  s.manager->Redraw();

  EXPECT_EQ(s.items[0]->Owner().LocalPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(s.items[1]->Owner().LocalPosition(), Vector3(150, 0, 0));
  EXPECT_EQ(s.items[2]->Owner().LocalPosition(), Vector3(300, 0, 0));
  EXPECT_EQ(outside->Parent(), s.strip);
  EXPECT_EQ(outside->LocalPosition(), Vector3(430, 0, 0));
  EXPECT_EQ(outside->LocalScale(), Vector3::One());

  s.Swipe(1, {10}, /*release=*/false);
  EXPECT_FLOAT_EQ(s.StripX(), -990.0f);
}

// The children of the row are its items when it wakes; items added before
// that are not listed twice.
TEST(StripManager, WakesWithTheRowsChildrenAsItems) {
  StripScene s(4);
  s.manager->AddNewItem(s.items[2]);
  s.Activate();
  ASSERT_EQ(s.manager->Items.size(), 4u);
  EXPECT_EQ(s.manager->Items[0].Get(), s.items[2]);
  EXPECT_EQ(s.manager->Items[1].Get(), s.items[0]);
}

TEST(StripManager, RightSpringStandsWhereTheLastItemMeetsTheLeftSpring) {
  StripScene s(4);
  s.manager->AutoLayoutRightSpring = true;
  s.strip->SetLocalPosition({-1000, 30, 0});
  s.Activate();
  // 800 of widths - 600 - 200: the last centre when the first is at the left spring.
  EXPECT_EQ(s.right->Owner().LocalPosition(), Vector3(0, 30, 0));

  // Never right of its standard place.
  s.manager->SetRightSpringLocalPosition({-100, 0});
  s.manager->Redraw();
  EXPECT_EQ(s.right->Owner().LocalPosition(), Vector3(-100, 30, 0));
}

struct Release {
  const char* name;
  int width, height;
  std::vector<float> drags;
  float expectedOffset;  // world units the glide adds after the finger lifts
};

class StripRelease : public ::testing::TestWithParam<Release> {};

// Slow, medium and fast swipes on 1920 x 1200 and other screens: below 5 the
// strip stays, up to 60 (× screen width / 1920) it moves one step of 100 ×
// 0.02, from there in proportion; all times the screen's aspect against 16:10.
TEST_P(StripRelease, GlidesByTheSwipeFactor) {
  const Release c = GetParam();
  StripScene s(12, c.width, c.height);
  s.manager->AutoCorrectPosition = false;
  s.manager->ScaleCoeffForDrag = 1000.0f;  // the drags themselves barely move it
  s.Activate();
  s.Swipe(2, c.drags);
  const float released = s.StripX();
  s.t.Step(GlideFrames);
  EXPECT_NEAR(s.StripX() - released, c.expectedOffset, 1e-3f);
  EXPECT_TRUE(s.body->IsKinematic());
}

std::vector<float> Repeat(float value, int count) { return std::vector<float>(static_cast<std::size_t>(count), value); }
std::vector<float> Then(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, StripRelease,
    ::testing::Values(Release{"Slow3", 1920, 1200, Repeat(3, 4), 0.0f},
                      Release{"ExactlyTheMinimumIsUsedAsIs", 1920, 1200, Repeat(5, 4), 0.1f},
                      Release{"Medium30", 1920, 1200, Repeat(30, 4), 2.0f},
                      Release{"Medium30Leftwards", 1920, 1200, Repeat(-30, 4), -2.0f},
                      Release{"JustBelowTheMaximum", 1920, 1200, Repeat(59, 4), 2.0f},
                      Release{"Fast80", 1920, 1200, Repeat(80, 4), 1.6f},
                      Release{"MaximumScalesWithTheScreenWidth", 960, 600, Repeat(30, 4), 0.6f},
                      Release{"AspectScalesTheResult", 1920, 1080, Repeat(30, 4), 2.0f * (16.0f / 9.0f) / 1.6f},
                      Release{"NoDragNoMove", 1920, 1200, {}, 0.0f},
                      Release{"ReversingForgetsTheOldDirection", 1920, 1200, Then(Repeat(80, 3), Repeat(-30, 2)),
                              -2.0f},
                      // Only the last 50 drags count: 4 on average, a slow release.
                      Release{"TheQueueKeepsFifty", 1920, 1200, Then(Repeat(200, 10), Repeat(4, 50)), 0.0f}),
    [](const auto& param) { return std::string(param.param.name); });

struct Correction {
  const char* name;
  float stripX;
  std::vector<float> drags;
  float sense;
  float expectedX;
  int itemOnPoint;
};

class StripCorrection : public ::testing::TestWithParam<Correction> {};

// The item that has just passed the correction point in the direction of the
// glide is brought back onto it; without a glide the nearest item snaps.
TEST_P(StripCorrection, ItemRestsOnThePoint) {
  const Correction c = GetParam();
  StripScene s;
  s.strip->SetLocalPosition({c.stripX, 0, 0});
  s.manager->SenseCoefficient = c.sense;
  s.Activate();
  s.Swipe(2, c.drags);
  s.t.Step(GlideFrames);
  EXPECT_NEAR(s.StripX(), c.expectedX, 1e-3f);
  EXPECT_NEAR(s.ItemX(c.itemOnPoint), -600.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Swipes, StripCorrection,
                         ::testing::Values(Correction{"Rightwards", -1530, Repeat(30, 1), 4.5f, -1200, 3},
                                           Correction{"Leftwards", -970, Repeat(-30, 1), 4.5f, -1400, 4},
                                           Correction{"SlowSnapsTheNearest", -1012, Repeat(3, 4), 0.02f, -1000, 2},
                                           Correction{"SlowSnapsTheNearestBackwards", -1000, Repeat(-3, 4), 0.02f,
                                                      -1000, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

struct OneStep {
  const char* name;
  float stripX;
  int pressed;
  std::vector<float> drags;
  float expectedX;
};

class StripOneItemStep : public ::testing::TestWithParam<OneStep> {};

// One item per swipe: the neighbour in the swipe's direction takes the first
// item's place at the world origin; from the last item a leftward swipe
// falls back to the item nearest the correction point.
TEST_P(StripOneItemStep, MovesByOneItem) {
  const OneStep c = GetParam();
  StripScene s;
  s.strip->SetLocalPosition({c.stripX, 0, 0});
  s.manager->OneItemStep = true;
  s.manager->BorderControl = false;
  s.manager->ScaleCoeffForDrag = 1000.0f;
  s.Activate();
  s.Swipe(c.pressed, c.drags);
  s.t.Step(GlideFrames);
  EXPECT_NEAR(s.StripX(), c.expectedX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Swipes, StripOneItemStep,
                         ::testing::Values(OneStep{"LeftBringsTheNextOnTheRight", -1000, 2, Repeat(-30, 3), -600},
                                           OneStep{"RightBringsTheNextOnTheLeft", -1000, 2, Repeat(30, 3), -200},
                                           OneStep{"SlowKeepsThePressedOne", -1000, 2, Repeat(3, 3), -400},
                                           OneStep{"LeftFromTheLastFallsBackToTheNearest", -2800, 11, Repeat(-30, 3),
                                                   -2200}),
                         [](const auto& param) { return std::string(param.param.name); });

// Through the toolkit: a finger drags the row and lets go; it glides on and
// an item comes to rest on the point.
TEST(StripManager, AFingerSwipeGlidesAndSnaps) {
  StripScene s;
  s.manager->SenseCoefficient = 6.0f;
  s.Activate();
  Vector2 finger = s.ScreenOf(3);
  s.t.TouchDown(0, finger);
  s.t.Step();
  for (int i = 0; i < 4; ++i) {
    finger.x -= 20;
    s.t.TouchMove(0, finger);
    s.t.Step();
  }
  EXPECT_FLOAT_EQ(s.StripX(), -1080.0f);
  s.t.TouchUp(0, finger);
  s.t.Step();
  // One step of 100 × 6 to the left, then item 5, which just passed the point, brought back onto it.
  const float target = -1080.0f - 600.0f + 80.0f;
  s.t.Step(7);
  EXPECT_LT(s.StripX(), -1080.0f + (target + 1080.0f) * 0.5f);  // an ease-out covers most of the way early
  s.t.Step(GlideFrames);
  EXPECT_NEAR(s.StripX(), target, 1e-3f);
  EXPECT_NEAR(s.ItemX(5), -600.0f, 1e-3f);
  EXPECT_TRUE(s.body->IsKinematic());
  EXPECT_EQ(s.Glide(), nullptr);  // a finished glide's storyboard is gone
}

// Dragged past its first item and let go, the row is pulled back by the left
// spring, anchored at the first item; the glide that started on the release
// stops at the first physics step without a touch.
TEST(StripManager, LeftSpringBringsTheRowBack) {
  StripScene s;
  s.Activate();
  Vector2 finger = s.ScreenOf(0);
  s.t.TouchDown(0, finger);
  s.t.Step();
  for (int i = 0; i < 5; ++i) {
    finger.x += 100;
    s.t.TouchMove(0, finger);
    s.t.Step();
  }
  ASSERT_GT(s.ItemX(0), -600.0f);
  s.t.TouchUp(0, finger);
  s.t.Step();  // the lift: the ending touch is still on the screen
  ASSERT_NE(s.Glide(), nullptr);
  EXPECT_TRUE(s.Glide()->IsEnabled);
  s.t.Step();
  EXPECT_TRUE(s.left->Enabled());
  EXPECT_FALSE(s.right->Enabled());
  EXPECT_EQ(s.left->ConnectedAnchor, Vector2(0, 0));
  EXPECT_EQ(s.body->BodyType(), RigidbodyType2D::Dynamic);
  ASSERT_NE(s.Glide(), nullptr);  // stopped and kept for the next glide
  EXPECT_FALSE(s.Glide()->IsEnabled);
  EXPECT_TRUE(s.Glide()->Children.empty());

  float lowest = s.ItemX(0);
  for (int i = 0; i < 180; ++i) {
    s.t.Step();
    lowest = std::min(lowest, s.ItemX(0));
  }
  EXPECT_NEAR(s.ItemX(0), -600.0f, 0.5f);
  EXPECT_GE(lowest, -600.0f);

  // The next press takes the row back from the spring.
  s.t.TouchDown(0, s.ScreenOf(1));
  s.t.Step();
  EXPECT_TRUE(s.body->IsKinematic());
  EXPECT_FALSE(s.left->Enabled());
}

TEST(StripManager, RightSpringBringsTheLastItemBack) {
  StripScene s(12);
  s.strip->SetLocalPosition({-2000, 0, 0});  // the last item at 200, left of the right spring
  s.right->ConnectedBody = nullptr;          // the manager hooks its row's body to the spring
  s.Activate();
  s.Swipe(11, {-1}, /*release=*/true);
  EXPECT_TRUE(s.right->Enabled());
  EXPECT_EQ(s.right->ConnectedAnchor, Vector2(2200, 0));
  s.t.Step(240);
  EXPECT_NEAR(s.ItemX(11), 400.0f, 0.5f);
}

// Near an end the finger moves the row less, down to nothing at the edge of
// the view (half of 1920 from the centre).
TEST(StripManager, DragSlowsDownNearTheEnds) {
  struct Case {
    float stripX;
    float expectedMove;
  };
  for (const Case c : {Case{-1000, 100}, Case{480, 50}, Case{-2200 - 240, 75}}) {
    StripScene s;
    s.strip->SetLocalPosition({c.stripX, 0, 0});
    s.Activate();
    const int item = c.stripX > 0 ? 0 : 11;
    Vector2 finger = s.ScreenOf(item);
    s.t.TouchDown(0, finger);
    s.t.Step();
    const float before = s.StripX();
    finger.x += c.stripX < -2000 ? -100.0f : 100.0f;
    s.t.TouchMove(0, finger);
    s.t.Step();
    EXPECT_NEAR(std::abs(s.StripX() - before), c.expectedMove, 1e-3f) << "from " << c.stripX;
  }
}

// A press in a glide stops it and keeps its storyboard; the next glide runs on
// the same one and its end makes the body kinematic.
TEST(StripManager, APressStopsTheGlideAndTheNextReusesIt) {
  StripScene s;
  s.manager->AutoCorrectPosition = false;
  s.manager->SenseCoefficient = 4.0f;
  s.Activate();
  s.Swipe(2, Repeat(30, 2));
  s.t.Step(5);
  Storyboard* first = s.Glide();
  ASSERT_NE(first, nullptr);
  const float stoppedAt = s.StripX();
  s.items[2]->OnPress(true);
  s.t.Step(5);
  EXPECT_EQ(s.StripX(), stoppedAt);
  EXPECT_EQ(s.Glide(), first);
  s.items[2]->OnPress(false);
  s.t.Step(2);
  EXPECT_EQ(s.Glide(), first);
  s.body->SetBodyType(RigidbodyType2D::Dynamic);
  s.t.Step(GlideFrames);
  EXPECT_TRUE(s.body->IsKinematic());
  EXPECT_EQ(s.Glide(), nullptr);
}

// Empty, single, switched-off and half-configured strips stay put and quiet.
TEST(StripManager, DegenerateStripsNeverMoveOrCrash) {
  {
    StripScene s(0);
    s.Activate();
    EXPECT_EQ(s.manager->FindNearestItem(), nullptr);
    s.t.Step(30);
    EXPECT_EQ(s.StripX(), -1000.0f);
  }
  {
    StripScene s(1);
    s.manager->OneItemStep = true;
    s.manager->BorderControl = false;
    s.Activate();
    s.Swipe(0, Repeat(-30, 3));
    s.t.Step(GlideFrames);
    EXPECT_NEAR(s.StripX(), 0.0f, 1e-3f);  // the only item is the one shown
  }
  {
    StripScene s;
    s.manager->IsManipulationsEnabled = false;
    s.Activate();
    s.Swipe(2, Repeat(80, 4));
    s.t.Step(GlideFrames);
    EXPECT_EQ(s.StripX(), -1000.0f);
    EXPECT_EQ(s.Glide(), nullptr);
  }
  {
    StripScene s;
    s.manager->ScaleCoeffForDrag = 0.0f;
    s.Activate();
    s.Swipe(2, Repeat(80, 4), /*release=*/false);
    EXPECT_EQ(s.StripX(), -1000.0f);
    EXPECT_EQ(s.t.Log().Entries().size(), 1u);
    EXPECT_TRUE(s.t.HasLog(LogLevel::Warning, "ScaleCoeffForDrag"));
  }
  {
    StripScene s;
    s.manager->Strip = nullptr;
    s.Activate();
    s.Swipe(2, Repeat(80, 4));
    s.t.Step(GlideFrames);
    EXPECT_EQ(s.StripX(), -1000.0f);
    EXPECT_TRUE(s.t.HasLog(LogLevel::Warning, "no Strip"));
  }
}

// RemoveAllItems empties the row at once; the caller clears Items and fills it anew.
TEST(StripManager, RemoveAllItemsAndRefill) {
  StripScene s(4);
  s.Activate();
  s.manager->RemoveAllItems();
  EXPECT_EQ(s.strip->ChildCount(), 0);
  s.t.Step(5);
  s.manager->Items.clear();
  platform::SceneObject* icon = s.t.CreateObject("Icon", s.root);
  icon->AddComponent<ui::BoxCollider>()->size = {100, 100, 0};
  s.manager->AddNewItem(icon->AddComponent<StripItem>());
  s.manager->Redraw();
  EXPECT_EQ(icon->Parent(), s.strip);
  EXPECT_EQ(s.manager->FindNearestItem(), s.manager->Items[0].Get());
}

}  // namespace
}  // namespace dots
