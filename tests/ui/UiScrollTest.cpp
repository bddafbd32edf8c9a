/*
 * Checks how a UIScrollView moves its content by drags, flicks, scroll bars and direct calls.
 * Scrolling moves the panel's object and shifts its clipOffset by the opposite amount, so the
 * content travels while the window stays in place; many checks compare these two values. The
 * fixture builds the same view for each test, and input is sent as touches on the items, which
 * pass it on to the view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using platform::Vector2;
using platform::Vector3;
using testing::InteractionScene;
using Lines = std::vector<std::string>;

// A 100 x 60 window (UI y -30..30) over five 100 x 20 items stacked from
// y 20 down to -60: the content spans y -70..30, so it scrolls 40 units.
class UiScroll : public ::testing::Test {
 protected:
  InteractionScene scene;
  UIPanel* panel = nullptr;
  UIScrollView* view = nullptr;
  std::vector<platform::SceneObject*> items;

  void SetUp() override {
    panel = scene.AddPanel("View", 1);
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {0, 0, 100, 60};
    view = panel->Owner().AddComponent<UIScrollView>();
    // Without momentum the content stops where the finger leaves it, which gives exact distances
    // to check. The flick test turns it on again.
    view->momentumAmount = 0.0f;
    for (int i = 0; i < 5; ++i) {
      UITexture* item = scene.AddButton("Item" + std::to_string(i), &panel->Owner(),
                                        {0, 20.0f - 20.0f * static_cast<float>(i), 0}, 100, 20);
      // Lets a drag that begins on the item scroll the view; the finger always lands on an item,
      // not on the view itself.
      item->Owner().AddComponent<UIDragScrollView>();
      items.push_back(&item->Owner());
    }
    scene.t.Step();
  }

  // Positive when the content has moved up, towards its last item.
  float Scrolled() const { return panel->Owner().LocalPosition().y; }

  // Presses at UI point `from`, moves by `by` in `steps` equal frames, lifts.
  void Drag(Vector2 from, Vector2 by, int steps = 1) {
    scene.t.TouchDown(0, InteractionScene::Screen(from.x, from.y));
    scene.t.Step();
    for (int i = 1; i <= steps; ++i) {
      // Worked out from the start each time and not added up, so the last step lands exactly on
      // from + by.
      const Vector2 at = from + by * (static_cast<float>(i) / static_cast<float>(steps));
      scene.t.TouchMove(0, InteractionScene::Screen(at.x, at.y));
      scene.t.Step();
    }
    scene.t.TouchUp(0, InteractionScene::Screen(from.x + by.x, from.y + by.y));
    scene.t.Step();
  }
};

TEST_F(UiScroll, DragMovesTheContentUnderAWindowThatStaysAndCancelsTheClick) {
  const auto windowBefore = panel->WorldClipCorners();
  // The middle of Item2, which starts at y 20 - 2 * 20 = -20.
  scene.t.TouchDown(0, InteractionScene::Screen(0, -20));
  scene.t.Step();
  scene.t.TouchMove(0, InteractionScene::Screen(0, -16));  // within the threshold: nothing moves
  scene.t.Step();
  EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
  scene.t.TouchMove(0, InteractionScene::Screen(0, 14));
  scene.t.Step();
  // The finger has moved 34 in all, but the 4 units swallowed by the threshold are not made up
  // for: only this frame's 30 count.
  EXPECT_FLOAT_EQ(Scrolled(), 30.0f);
  EXPECT_FLOAT_EQ(panel->clipOffset.y, -30.0f);
  // -20 + 30. The item now covers y 0..20, so the finger at 14 is still over it.
  EXPECT_FLOAT_EQ(items[2]->Position().y, 10.0f);
  const auto windowAfter = panel->WorldClipCorners();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(windowAfter[i], windowBefore[i]);

  scene.t.TouchUp(0, InteractionScene::Screen(0, 14));  // over the same item, which moved along
  scene.t.Step(30);
  // No click follows the release, although press and release hit the same item: the drag has
  // cancelled it.
  EXPECT_EQ(scene.Take(), (Lines{"Item2 press", "Item2 drag 0,4", "Item2 drag 0,30", "Item2 release"}));
  EXPECT_FLOAT_EQ(Scrolled(), 30.0f);  // within the content: no spring

  scene.Tap(InteractionScene::Screen(0, 0));  // a tap still clicks (Item3 is at y 0 now)
  EXPECT_EQ(scene.Take(), (Lines{"Item3 press", "Item3 release", "Item3 click"}));
}

TEST_F(UiScroll, ReleasedPastAnEdgeItSpringsBack) {
  struct Case {
    int items;
    float drag;
    float rest;
  };
  const Case cases[] = {
      {5, -40, 0},   // pulled down past the top
      {5, 200, 40},  // pushed up past the bottom: the last item shows
      {2, 15, 0},    // content shorter than the window stays at the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    // The cases share one view, so each has to start from the top again.
    view->ResetPosition();
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->SetActive(static_cast<int>(i) < c.items);
    scene.t.Step();
    // y 10 is where the first two items meet, so there is an item under the finger even when only
    // two are active.
    Drag({0, 10}, {0, c.drag}, 4);
    const float released = Scrolled();
    // While held, the content may be pulled away from its resting place; the correction starts
    // with the release.
    EXPECT_NE(released, c.rest);
    scene.t.Step();
    const float firstStep = Scrolled();
    EXPECT_GT(std::abs(firstStep - released), 0.0f);
    EXPECT_GT(std::abs(firstStep - c.rest), 0.0f);  // a spring, not a jump
    scene.t.StepSeconds(1.5);
    EXPECT_NEAR(Scrolled(), c.rest, 1e-4f);
    EXPECT_NEAR(panel->clipOffset.y, -c.rest, 1e-4f);
  }
}

TEST_F(UiScroll, AFlickKeepsMovingAfterTheReleaseAndSettlesWithinTheContent) {
  view->momentumAmount = 1.0f;
  // The content moves at most 24 of its 40 units, which leaves room to glide on after the release.
  Drag({0, -20}, {0, 24}, 3);  // past the threshold, then 8 units a frame
  const float released = Scrolled();
  scene.t.Step();
  EXPECT_GT(Scrolled(), released);
  scene.t.StepSeconds(2);
  EXPECT_GE(Scrolled(), 0.0f);
  EXPECT_LE(Scrolled(), 40.0f);
  // Compared exactly: the momentum has to end at zero and not merely fade towards it.
  EXPECT_EQ(view->CurrentMomentum(), Vector3());
}

TEST_F(UiScroll, DragAmountScrollValuesAndScrollBarAgree) {
  auto* bar = scene.Add("Bar")->AddComponent<UISlider>();
  view->verticalScrollBar = bar;
  // Amounts run from 0 to 1 over the scrollable distance, so 1 on the vertical axis is the full 40
  // units.
  view->SetDragAmount(0, 1);
  EXPECT_FLOAT_EQ(Scrolled(), 40.0f);
  EXPECT_FLOAT_EQ(view->ScrollValue().y, 1.0f);
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);

  // Here the bar leads and the view follows, to 0.25 * 40 = 10.
  bar->SetValue(0.25f);
  EXPECT_FLOAT_EQ(Scrolled(), 10.0f);
  // The opposite direction, from view to bar, must give the same value back and not shift either
  // of them.
  view->UpdateScrollbars();
  EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
  view->ResetPosition();
  EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
  EXPECT_FLOAT_EQ(view->ScrollValue().y, 0.0f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
}

TEST_F(UiScroll, MovementLimitsTheAxesItScrollsOn) {
  struct Case {
    UIScrollView::Movement movement;
    Vector3 moved;
  };
  const Case cases[] = {
      {UIScrollView::Movement::Horizontal, {30, 0, 0}},
      {UIScrollView::Movement::Vertical, {0, 30, 0}},
      {UIScrollView::Movement::Unrestricted, {30, 30, 0}},
  };
  // Otherwise the view would pull the content back within its edges after the release and spoil
  // the distances.
  view->restrictWithinPanel = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.movement));
    // Position and clip offset are reset together, because the window stays in place only while
    // they cancel out.
    panel->Owner().SetLocalPosition({});
    panel->clipOffset = {};
    view->movement = c.movement;
    // Two frames of 15 units each. The first is already large enough to scroll, so nothing is lost
    // and an open axis moves by the full 30.
    Drag({0, -20}, {30, 30}, 2);
    EXPECT_EQ(panel->Owner().LocalPosition(), c.moved);
    EXPECT_EQ(panel->clipOffset, (Vector2{-c.moved.x, -c.moved.y}));
  }
}

TEST_F(UiScroll, ViewWithoutAPanelSaysSoOnceAndDoesNothing) {
  auto* lonely = scene.Add("Lonely")->AddComponent<UIScrollView>();
  // Press, drag, direct scrolling and three frames each run without a panel, yet they may log just
  // one error between them.
  lonely->Press(true);
  lonely->Drag({0, 50});
  lonely->SetDragAmount(1, 1);
  scene.t.Step(3);
  int errors = 0;
  // Adds 1 for each entry that contains the text.
  for (const auto& entry : scene.t.Log().Entries()) errors += entry.text.find("needs a UIPanel") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(lonely->Owner().LocalPosition(), Vector3());
}

}  // namespace
}  // namespace dots::ui
