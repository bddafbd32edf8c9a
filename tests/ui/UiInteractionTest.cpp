/*
 * Feeds finger and mouse input through whole engine frames and checks which object hears about it,
 * and in what order. Buttons from the shared scene carry a recorder that appends to one log; a
 * test queues input, steps a frame so that UICamera delivers it, then takes and empties the log.
 * The parameterised part settles which of two overlapping colliders wins; the later tests cover
 * clicks, drags, clipping, several pointers and collider geometry.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using testing::InteractionScene;
using Lines = std::vector<std::string>;

// Two colliders, A and B, of the same size at the same spot, so that nothing but their drawing
// order can decide.
struct TopmostCase {
  // Also the suffix of the generated test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  int panelA;  // panel depth; -1: no panel (the root's own)
  int panelB;
  int depthA;
  int depthB;
  bool aWidgetless;
  bool aCreatedLast;
  const char* winner;
};

void PrintTo(const TopmostCase& c, std::ostream* os) { *os << c.name; }

class UiInteractionTopmost : public ::testing::TestWithParam<TopmostCase> {};

TEST_P(UiInteractionTopmost, TheColliderDrawnOnTopTakesThePointer) {
  const TopmostCase& c = GetParam();
  InteractionScene scene;
  // Each call with a depth of 0 or more makes a new panel, so equal depths still give two panels,
  // ordered by these calls.
  auto parentFor = [&](const std::string& name, int depth) {
    return depth < 0 ? scene.root : &scene.AddPanel(name + " panel", depth)->Owner();
  };
  auto addA = [&] {
    SceneObject* parent = parentFor("A", c.panelA);
    if (!c.aWidgetless) {
      scene.AddButton("A", parent, {}, 40, 20, c.depthA);
      return;
    }
    SceneObject* a = scene.Add("A", parent);
    a->AddComponent<BoxCollider>()->size = {40, 20, 0};
    scene.Record(*a);
  };
  // Creation order sets the order in the hierarchy, which breaks ties, so A is built either before
  // or after B.
  if (!c.aCreatedLast) addA();
  scene.AddButton("B", parentFor("B", c.panelB), {}, 40, 20, c.depthB);
  if (c.aCreatedLast) addA();

  // The same answer before anything is drawn (depths) and after (draw order).
  const Vector2 point = InteractionScene::Screen(5, 5);
  ASSERT_NE(UICamera::Raycast(point), nullptr);
  EXPECT_EQ(UICamera::Raycast(point)->Owner().Name(), c.winner);
  scene.t.Step();
  EXPECT_EQ(UICamera::Raycast(point)->Owner().Name(), c.winner);

  scene.Tap(point);
  const std::string w = c.winner;
  EXPECT_EQ(scene.Take(), (Lines{w + " press", w + " release", w + " click"}));
}

// In PanelDepthBeforeWidgetDepth A wins with widget depth 0 against 10, because its panel is at 1
// against 0. In SamePanelDepthGoesByHierarchy both panels are at 3, and B's later panel wins
// although A's widget is at 9. The widgetless A is created last, which would win a tie, yet loses
// to a widget at -5.
INSTANTIATE_TEST_SUITE_P(
    UiInteraction, UiInteractionTopmost,
    ::testing::Values(TopmostCase{"HigherWidgetDepth", -1, -1, 5, 2, false, false, "A"},
                      TopmostCase{"TieGoesToTheLaterInHierarchy", -1, -1, 0, 0, false, false, "B"},
                      TopmostCase{"PanelDepthBeforeWidgetDepth", 1, 0, 0, 10, false, false, "A"},
                      TopmostCase{"RealPanelAboveTheRootsOwnWidgets", 0, -1, 0, 10, false, false, "A"},
                      TopmostCase{"WidgetlessColliderLiesBeneathWidgets", -1, -1, 0, -5, true, true, "B"},
                      TopmostCase{"SamePanelDepthGoesByHierarchy", 3, 3, 9, 0, false, false, "B"}),
    [](const auto& test) { return std::string(test.param.name); });

class UiInteraction : public ::testing::Test {
 protected:
  InteractionScene scene;
};

TEST_F(UiInteraction, ClickNeedsThePressAndTheReleaseOnTheSameCollider) {
  scene.AddButton("A", nullptr, {-50, 0, 0});
  scene.AddButton("B", nullptr, {50, 0, 0});
  scene.t.Step();

  scene.Tap(InteractionScene::Screen(-50, 0));
  EXPECT_EQ(scene.Take(), (Lines{"A press", "A release", "A click"}));

  scene.t.TouchDown(0, InteractionScene::Screen(-50, 0));
  scene.t.Step();
  // The release also carries a move of 100, so the drag and the leaving are reported before it. B
  // hears nothing, as it was not pressed.
  scene.t.TouchUp(0, InteractionScene::Screen(50, 0));
  scene.t.Step();
  EXPECT_EQ(scene.Take(), (Lines{"A press", "A drag 100,0", "A out", "A release"}));

  // Pressed on nothing, released on B: nothing at all.
  scene.t.TouchDown(0, InteractionScene::Screen(0, 40));
  scene.t.Step();
  scene.t.TouchUp(0, InteractionScene::Screen(50, 0));
  scene.t.Step();
  EXPECT_TRUE(scene.Take().empty());
}

TEST_F(UiInteraction, DragsGoToThePressedObjectWithEachFramesMovement) {
  SceneObject* a = &scene.AddButton("A", nullptr, {-50, 0, 0})->Owner();
  scene.AddButton("B", nullptr, {50, 0, 0});
  scene.t.Step();

  scene.t.TouchDown(0, InteractionScene::Screen(-50, 0));
  scene.t.Step();
  EXPECT_TRUE(UICamera::IsPressed(*a));
  scene.t.TouchMove(0, InteractionScene::Screen(-45, 3));
  scene.t.Step();
  scene.t.Step();                                         // no movement, no drag
  scene.t.TouchMove(0, InteractionScene::Screen(50, 3));  // onto B: still A's drag
  scene.t.Step();
  scene.t.TouchMove(0, InteractionScene::Screen(-50, 0));  // back onto A
  scene.t.Step();
  // Travel does not cancel a click: the finger went 100 away, but it lifts on the collider it
  // pressed.
  scene.t.TouchUp(0, InteractionScene::Screen(-50, 0));
  scene.t.Step();
  EXPECT_EQ(scene.Take(), (Lines{"A press", "A drag 5,3", "A drag 95,0", "A out", "A drag -100,-3", "A over",
                                 "A release", "A click"}));
  EXPECT_FALSE(UICamera::IsPressed(*a));
}

TEST_F(UiInteraction, ColliderOutsideItsPanelsClipIsNotHit) {
  scene.AddButton("Behind", nullptr, {0, 0, 0}, 200, 100, -1);
  UIPanel* clip = scene.AddPanel("Clip", 1);
  clip->clipping = UIClipping::SoftClip;
  // Given as centre and size, so x runs from -25 - 25 = -50 to 0. The button spans -50..50: -20
  // hits it, while 20 falls through to the full-screen one although the clipped panel is higher.
  clip->baseClipRegion = {-25, 0, 50, 100};  // the left half of the button below
  scene.AddButton("Clipped", &clip->Owner(), {0, 0, 0}, 100, 20);
  scene.t.Step();

  scene.Tap(InteractionScene::Screen(-20, 0));
  scene.Tap(InteractionScene::Screen(20, 0));
  EXPECT_EQ(scene.Take(), (Lines{"Clipped press", "Clipped release", "Clipped click", "Behind press", "Behind release",
                                 "Behind click"}));
}

TEST_F(UiInteraction, DisabledOrHiddenCollidersAreIgnored) {
  scene.AddButton("Behind", nullptr, {0, 0, 0}, 200, 100, -1);
  UITexture* front = scene.AddButton("Front", nullptr, {0, 0, 0});
  UIPanel* panel = scene.AddPanel("Panel", 2);
  UITexture* inPanel = scene.AddButton("InPanel", &panel->Owner(), {0, 0, 0});
  scene.t.Step();
  const Vector2 point = InteractionScene::Screen(0, 0);
  EXPECT_EQ(UICamera::Raycast(point)->Owner().Name(), "InPanel");

  panel->SetEnabled(false);  // a disabled panel hides what it owns
  EXPECT_EQ(UICamera::Raycast(point)->Owner().Name(), "Front");
  // Switched off while its panel is disabled, so that enabling the panel again shows the object's
  // own state is enough to prevent a hit.
  inPanel->Owner().SetActive(false);
  panel->SetEnabled(true);
  EXPECT_EQ(UICamera::Raycast(point)->Owner().Name(), "Front");
  front->GetComponent<BoxCollider>()->SetEnabled(false);
  scene.Tap(point);
  EXPECT_EQ(scene.Take(), (Lines{"Behind press", "Behind release", "Behind click"}));
}

TEST_F(UiInteraction, TwoFingersPressTwoButtonsAtOnce) {
  scene.AddButton("A", nullptr, {-50, 0, 0});
  scene.AddButton("B", nullptr, {50, 0, 0});
  std::vector<int> pressingFingers;
  // CurrentTouchId is read inside the callback, where it names the finger whose event is being
  // delivered.
  UIEventListener::Get(*scene.root->Find("B"))->onPress.Add([&](SceneObject&, bool down) {
    if (down) pressingFingers.push_back(UICamera::CurrentTouchId());
  });
  scene.t.Step();

  scene.t.TouchDown(3, InteractionScene::Screen(-50, 0));
  scene.t.TouchDown(7, InteractionScene::Screen(50, 0));
  scene.t.Step();
  EXPECT_EQ(UICamera::PressedObject(3), scene.root->Find("A"));
  EXPECT_EQ(UICamera::PressedObject(7), scene.root->Find("B"));
  // Finger 7's move is queued before finger 3's lift, yet finger 3's release is logged first: the
  // events come out finger by finger here, not in arrival order.
  scene.t.TouchMove(7, InteractionScene::Screen(52, 0));
  scene.t.TouchUp(3, InteractionScene::Screen(-50, 0));
  scene.t.Step();
  scene.t.TouchUp(7, InteractionScene::Screen(52, 0));
  scene.t.Step();
  EXPECT_EQ(scene.Take(), (Lines{"A press", "B press", "A release", "A click", "B drag 2,0", "B release", "B click"}));
  EXPECT_EQ(pressingFingers, std::vector<int>{7});
}

TEST_F(UiInteraction, CancelledTouchReleasesWithoutAClick) {
  scene.AddButton("A");
  scene.t.Step();
  scene.t.TouchDown(0, InteractionScene::Screen(0, 0));
  scene.t.Step();
  // The cancel lands on the pressed collider, where a lift would have clicked. The release still
  // comes, so a receiver is not left in its pressed state.
  scene.t.Push(platform::FingerInput{0, platform::FingerAction::Cancel, InteractionScene::Screen(0, 0)});
  scene.t.Step();
  EXPECT_EQ(scene.Take(), (Lines{"A press", "A release"}));
}

TEST_F(UiInteraction, MouseHoversAndClicksAsItsOwnPointer) {
  scene.AddButton("A", nullptr, {-50, 0, 0});
  int clickPointer = 0;
  UIEventListener::Get(*scene.root->Find("A"))->onClick.Add([&](SceneObject&) {
    clickPointer = UICamera::CurrentTouchId();
  });
  scene.t.Step();

  scene.t.MouseMove(InteractionScene::Screen(-50, 0));
  scene.t.Step();
  EXPECT_EQ(UICamera::HoveredObject(), scene.root->Find("A"));
  scene.t.MouseDown(InteractionScene::Screen(-50, 0));
  scene.t.Step();
  scene.t.MouseUp(InteractionScene::Screen(-50, 0));
  scene.t.Step();
  scene.t.MouseMove(InteractionScene::Screen(50, 0));
  scene.t.Step();
  EXPECT_EQ(scene.Take(), (Lines{"A hover", "A press", "A release", "A click", "A unhover"}));
  EXPECT_EQ(clickPointer, UICamera::MouseId);
}

TEST_F(UiInteraction, ListenerEventsCarryTheObjectAndAFaultyReceiverDoesNotStopTheOthers) {
  SceneObject* a = &scene.AddButton("A")->Owner();
  // Throws while a click is being delivered. The listener on the same object must still hear that
  // click, and the exception's text must land in the error log.
  struct Faulty : platform::Component, IUIEventReceiver {
    void OnClick() override { throw std::runtime_error("broken button"); }
  };
  a->AddComponent<Faulty>();
  UIEventListener* listener = UIEventListener::Get(*a);
  EXPECT_EQ(UIEventListener::Get(*a), listener);
  std::vector<std::string> heard;
  listener->onPress.Add([&](SceneObject& o, bool down) { heard.push_back(o.Name() + (down ? " down" : " up")); });
  listener->onClick.Add([&](SceneObject& o) { heard.push_back(o.Name() + " click"); });
  listener->onDrag.Add([&](SceneObject& o, Vector2 d) { heard.push_back(o.Name() + " drag " + std::to_string(d.y)); });
  scene.t.Step();

  scene.t.TouchDown(0, InteractionScene::Screen(0, 0));
  scene.t.Step();
  scene.t.TouchUp(0, InteractionScene::Screen(0, 2));
  scene.t.Step();
  EXPECT_EQ(heard, (Lines{"A down", "A drag 2.000000", "A up", "A click"}));
  EXPECT_TRUE(scene.t.HasLog(platform::LogLevel::Error, "broken button"));
}

TEST_F(UiInteraction, ColliderFitsItsWidgetAndFollowsItWhenAutoResizing) {
  UITexture* widget = scene.AddButton("A", nullptr, {0, 0, 0}, 40, 20);
  auto* collider = widget->GetComponent<BoxCollider>();
  EXPECT_EQ(collider->size, (Vector3{40, 20, 0}));

  widget->SetDimensions(80, 20);
  widget->pivot = UIPivot::Left;  // now covers x 0..80
  // The collider keeps the 40 x 20 box fitted when it was added, x -20..20, so 60 misses until
  // auto-resize is on.
  EXPECT_FALSE(collider->ContainsScreenPoint(InteractionScene::Screen(60, 0)));
  collider->autoResizeBoxCollider = true;
  // No frame is stepped: the query itself refits the box, to 80 wide with its middle at 40.
  EXPECT_TRUE(collider->ContainsScreenPoint(InteractionScene::Screen(60, 0)));
  EXPECT_FALSE(collider->ContainsScreenPoint(InteractionScene::Screen(-10, 0)));
  EXPECT_EQ(collider->center, (Vector3{40, 0, 0}));

  // The transform counts: turned a quarter and doubled, the box spans y -160..0.
  widget->Owner().SetLocalEulerAngles({0, 0, -90});
  // Local x 0..80 becomes y 0..-160 and local y -10..10 becomes x -20..20, so (15, -150) hits and
  // (60, 0) now misses. The hit lies beyond the screen's edge at y -50, which the collider does
  // not consider.
  widget->Owner().SetLocalScale({2, 2, 1});
  EXPECT_TRUE(collider->ContainsScreenPoint(InteractionScene::Screen(0, -40)));
  EXPECT_TRUE(collider->ContainsScreenPoint(InteractionScene::Screen(15, -150)));
  EXPECT_FALSE(collider->ContainsScreenPoint(InteractionScene::Screen(60, 0)));
  // A scale of 0 cannot be inverted; the collider must report a miss for the point that hit
  // before.
  widget->Owner().SetLocalScale({0, 2, 1});
  EXPECT_FALSE(collider->ContainsScreenPoint(InteractionScene::Screen(0, -40)));
}

}  // namespace
}  // namespace dots::ui
