/*
 * Drives the buttons with simulated fingers and counts their Click events. A plain button clicks
 * on the lift, while a locked one clicks during the press, once the hold has lasted long enough.
 * The tests build a WidgetScene, add buttons, step a frame so they start, then press, let time
 * pass and lift. The banner, its owner and the pressed button are static state of
 * UIButtonLockableBase, shared between buttons, so several tests check that one button does not
 * disturb another's hold. The last test covers the image button, which swaps sprites while
 * pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISprite.h"
#include "scene/PopUpTemplates.h"
#include "shell/DispatcherTimer.h"
#include "widgets/UIButtonSimple.h"
#include "widgets/UIChildLockBannerBalloon.h"
#include "widgets/UIImageButtonSimple.h"
#include "widgets/WidgetScene.h"

namespace dots::widgets::testing {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Vector3;

// The handler keeps a reference to the counter, so the counter must still exist whenever Click is
// raised.
void Count(UIButtonSimpleBase& button, int& clicks) {
  button.Click.Add([&clicks](platform::Object*, const platform::EventArgs&) { ++clicks; });
}

// Both click counts are totals since the press, not increments: 1 and 1 means that the hold fired
// and the lift added nothing.
struct HoldCase {
  const char* name;
  bool lock;
  // The whole time of the press; in a drag case it includes the part before the finger leaves.
  double holdSeconds;
  double dragOutAt;  // negative: the finger stays on the button
  int clicksBeforeLift;
  int clicksAfterLift;
};

TEST(UIButtonLockable, ActsOnATapWithoutTheLockAndOnlyAfterTwoSecondsWithIt) {
  // The locked cases lie close to either side of the 2 s hold. At 60 frames a second, 1.9 s stops
  // six frames short and 2.04 s runs a little over two frames past it.
  const HoldCase cases[] = {
      {"lock off: a tap clicks once, on the lift", false, 0.05, -1, 0, 1},
      {"lock off: a long press clicks once, on the lift", false, 3.0, -1, 0, 1},
      {"lock off: dragging out and lifting outside raises nothing", false, 0.5, 0.2, 0, 0},
      {"lock on: a tap raises nothing", true, 0.05, -1, 0, 0},
      {"lock on: a hold of 1.9 s raises nothing", true, 1.9, -1, 0, 0},
      {"lock on: a hold of 2 s clicks once, before the finger lifts", true, 2.04, -1, 1, 1},
      {"lock on: a hold of 5 s still clicks once", true, 5.0, -1, 1, 1},
      {"lock on: dragging out at 1 s cancels; coming back does not resume", true, 3.0, 1.0, 0, 0},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetScene scene;
    UIButtonLockable* button = scene.AddLockable("Settings", {-600, 400, 0}, c.lock);
    int clicks = 0;
    Count(*button, clicks);
    scene.t.Step();
    scene.Down(button->Owner());
    scene.t.Step();
    if (c.dragOutAt >= 0) {
      scene.t.StepSeconds(c.dragOutAt);
      // The button is 160 px wide and centred on x = -600, so it ends at -520 and the screen's
      // middle lies well outside it.
      const platform::Vector2 outside = scene.Screen({0, 0, 0});
      scene.t.TouchMove(0, outside);
      // This frame lets the button see the finger outside. Without it the move out and the move
      // back would fall into the same frame.
      scene.t.Step();
      if (c.lock) scene.t.TouchMove(0, scene.Screen(button->Owner().Position()));  // and back in
      // For the locked case 3.0 - 1.0 leaves 2 s after the return. A hold that resumed from 1 s
      // would reach its limit in that time and show up as a click.
      scene.t.StepSeconds(c.holdSeconds - c.dragOutAt);
    } else {
      scene.t.StepSeconds(c.holdSeconds);
    }
    EXPECT_EQ(clicks, c.clicksBeforeLift) << "before the lift";
    // Only the unlocked drag lifts outside. The locked drag lifts on the button, which proves that
    // coming back does not turn the lift into a click either.
    const platform::Vector2 liftAt =
        c.dragOutAt >= 0 && !c.lock ? scene.Screen({0, 0, 0}) : scene.Screen(button->Owner().Position());
    scene.t.TouchUp(0, liftAt);
    scene.t.Step(3);
    EXPECT_EQ(clicks, c.clicksAfterLift) << "after the lift";
  }
}

TEST(UIButtonLockable, APressGivesFeedbackAtOnceAndTheFiredHoldRemovesTheBanner) {
  WidgetScene scene;
  UIButtonLockable* button = scene.AddLockable("RateUs", {600, 400, 0});
  int clicks = 0;
  Count(*button, clicks);
  scene.t.Step();
  scene.Down(button->Owner());
  scene.t.Step();
  // The frame the press is seen: the balloon is there and the button starts growing.
  ASSERT_NE(UIButtonLockableBase::CurrentBanner(), nullptr);
  EXPECT_EQ(UIButtonLockableBase::CurrentBanner()->Owner().Parent(), &button->Owner());
  // The growth to 1.15 is over within 0.12 s, long before the hold ends.
  scene.t.StepSeconds(0.12);
  EXPECT_FLOAT_EQ(button->Owner().LocalScale().x, 1.15f);
  // 0.12 + 1.95 makes 2.07 s, just past the 2 s hold, with the finger still down.
  scene.t.StepSeconds(1.95);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr) << "destroyed without its fade";
  EXPECT_FLOAT_EQ(button->Owner().LocalScale().x, 1.0f);
  EXPECT_EQ(UIButtonLockableBase::PressedButton(), &button->Owner()) << "held until the finger lifts";
  scene.Up(button->Owner());
  scene.t.Step();
  EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
}

TEST(UIButtonLockable, ASecondFingerOnAnotherLockedButtonIsIgnored) {
  WidgetScene scene;
  UIButtonLockable* a = scene.AddLockable("A", {-300, 0, 0});
  UIButtonLockable* b = scene.AddLockable("B", {300, 0, 0});
  int clicksA = 0;
  Count(*a, clicksA);
  int clicksB = 0;
  Count(*b, clicksB);
  scene.t.Step();
  scene.Down(a->Owner(), 0);
  scene.t.Step();
  UIChildLockBannerBase* banner = UIButtonLockableBase::CurrentBanner();
  scene.t.StepSeconds(0.5);
  scene.Down(b->Owner(), 1);
  scene.t.Step();
  // The button's hold runs on the DispatcherTimer of its own object, so a timer that is not
  // enabled shows that no hold began.
  EXPECT_FALSE(b->Owner().GetComponent<DispatcherTimer>()->IsEnabled) << "B starts no hold";
  EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), banner);
  EXPECT_EQ(UIButtonLockableBase::OwnerOfBanner(), &a->Owner());
  EXPECT_EQ(banner->Owner().Parent(), &a->Owner());
  scene.Up(b->Owner(), 1);
  scene.t.Step();
  EXPECT_EQ(UIButtonLockableBase::PressedButton(), &a->Owner()) << "lifting B does not cancel A";
  // A has now been held for 0.5 + 1.55 = 2.05 s plus the single frames. It would not click here if
  // B's press or lift had restarted its hold.
  scene.t.StepSeconds(1.55);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
}

TEST(UIButtonLockable, LosingFocusMidHoldCancelsItAndRemovesTheBannerAtOnce) {
  WidgetScene scene;
  UIButtonLockable* button = scene.AddLockable("Settings", {-600, 400, 0});
  int clicks = 0;
  Count(*button, clicks);
  scene.t.Step();
  scene.Down(button->Owner());
  scene.t.Step();
  scene.t.StepSeconds(1.0);
  ASSERT_NE(UIButtonLockableBase::CurrentBanner(), nullptr);
  // Makes sure the button has really grown, otherwise the later check for scale 1.0 would prove
  // nothing.
  ASSERT_GT(button->Owner().LocalScale().x, 1.1f);

  // No frame is stepped before the checks, so the cancel has to be complete when this call
  // returns.
  scene.t.engine().NotifyFocus(false);
  EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr) << "gone without waiting or fading";
  EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
  EXPECT_FLOAT_EQ(button->Owner().LocalScale().x, 1.0f);
  // This takes the press to 3 s in all, so a hold timer left running would have clicked by now.
  scene.t.StepSeconds(2.0);
  EXPECT_EQ(clicks, 0);
}

TEST(UIButtonLockable, HidingAButtonEndsOnlyItsOwnHold) {
  WidgetScene scene;
  UIButtonLockable* held = scene.AddLockable("Held", {-300, 0, 0});
  UIButtonLockable* other = scene.AddLockable("Other", {300, 0, 0});
  int clicks = 0;
  Count(*held, clicks);
  scene.t.Step();
  scene.Down(held->Owner());
  scene.t.Step();
  // Hiding a button cancels a hold only if that button owns it. The held button therefore keeps
  // its banner and still clicks after 2.05 s.
  other->Owner().SetActive(false);
  EXPECT_NE(UIButtonLockableBase::CurrentBanner(), nullptr);
  EXPECT_EQ(UIButtonLockableBase::PressedButton(), &held->Owner());
  scene.t.StepSeconds(2.05);
  EXPECT_EQ(clicks, 1);

  // After a hold has fired the button stays registered as pressed until the lift, so the finger
  // must go up before a second hold can begin.
  scene.Up(held->Owner());
  scene.t.Step();
  scene.Down(held->Owner());
  scene.t.Step();
  held->Owner().SetActive(false);
  EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr);
  EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
  EXPECT_FLOAT_EQ(held->Owner().LocalScale().x, 1.0f);
}

TEST(UIButtonLockable, ALockSwitchedOnAfterTheButtonStartedStillHolds) {
  WidgetScene scene;
  UIButtonLockable* button = scene.AddLockable("Late", {0, 0, 0}, false);
  int clicks = 0;
  Count(*button, clicks);
  // The button goes through its start with the lock off, so the press must look at UseChildLock
  // afresh instead of relying on what was set up at the start.
  scene.t.Step(2);
  button->UseChildLock = true;
  scene.Down(button->Owner());
  scene.t.Step();
  EXPECT_NE(UIButtonLockableBase::CurrentBanner(), nullptr);
  scene.t.StepSeconds(1.0);
  EXPECT_EQ(clicks, 0);
  scene.t.StepSeconds(1.05);
  EXPECT_EQ(clicks, 1);
}

TEST(UIButtonLockable, WithoutTheBannerTheHoldWorksAndTheButtonStillOwnsIt) {
  WidgetScene scene;
  UIButtonLockable* button = scene.AddLockable("Quiet", {0, 0, 0});
  button->ShowBanner = false;
  int clicks = 0;
  Count(*button, clicks);
  scene.t.Step();
  scene.Down(button->Owner());
  scene.t.Step();
  EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr);
  // Ownership is recorded even though there is no banner, so it can't be worked out from
  // CurrentBanner() being null.
  EXPECT_EQ(UIButtonLockableBase::OwnerOfBanner(), &button->Owner());
  scene.t.StepSeconds(1.9);
  EXPECT_EQ(clicks, 0);
  scene.t.StepSeconds(0.15);
  EXPECT_EQ(clicks, 1);
}

TEST(UIButtonLockable, BadSetUpIsLoggedOnceAndNothingBreaks) {
  WidgetScene scene;
  // A banner template whose root has no banner component.
  UIButtonLockable* button = scene.AddLockable("Odd", {0, 0, 0});
  // The root is renamed to "Plain", yet the error expected below quotes "NotABanner", the name of
  // the template.
  button->ChildLockTemplate = platform::Template("NotABanner", [](SceneObject& root) { root.SetName("Plain"); });
  // A button whose object has a widget but no collider.
  SceneObject* bare = scene.t.CreateObject("Bare", scene.root);
  bare->AddComponent<ui::UIWidget>();
  scene.entry->CreateUiButtonSimple(*bare);
  int clicks = 0;
  Count(*button, clicks);
  scene.t.Step();
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Warning, "\"Bare\" has no BoxCollider"));

  scene.Down(button->Owner());
  scene.t.Step();
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "\"NotABanner\" has no UIChildLockBannerBase"));
  EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr);
  EXPECT_EQ(button->Owner().ChildCount(), 0) << "the odd copy is not left behind";
  scene.t.StepSeconds(2.05);
  EXPECT_EQ(clicks, 1) << "the hold works without its banner";
}

TEST(UIButtonSimple, TheFactoriesMakeTheToolkitButtons) {
  WidgetScene scene;
  SceneObject* object = scene.AddFace("Play", {0, 0, 0});
  UIButtonSimpleBase* simple = scene.entry->CreateUiButtonSimple(*object);
  EXPECT_NE(dynamic_cast<UIButtonSimple*>(simple), nullptr);
  UIButtonLockableBase* lockable = scene.entry->CreateUiButtonLockable(*scene.AddFace("Lock", {300, 0, 0}));
  EXPECT_NE(dynamic_cast<UIButtonLockable*>(lockable), nullptr);
  EXPECT_FALSE(lockable->UseChildLock);
  // The default hold in milliseconds. The other locked tests in this file leave it alone and time
  // their presses around these 2 s.
  EXPECT_EQ(lockable->UnlockHoldMilliseconds, 2000);

  int clicks = 0;
  Count(*simple, clicks);
  scene.t.Step();
  scene.Down(*object);
  scene.t.StepSeconds(1.0);
  EXPECT_EQ(clicks, 0);
  scene.Up(*object);
  scene.t.Step(2);
  EXPECT_EQ(clicks, 1);
}

TEST(UIImageButtonSimple, ShowsThePressedSpriteOnlyWhilePressed) {
  WidgetScene scene;
  SceneObject* object = scene.t.CreateObject("Next", scene.root);
  auto* sprite = object->AddComponent<ui::UISprite>();
  sprite->SetDimensions(160, 160);
  object->AddComponent<ui::BoxCollider>();
  auto* button = object->AddComponent<UIImageButtonSimple>();
  button->NormalSpriteName = "next";
  button->PressedSpriteName = "selected";
  button->SetSourceSize = true;
  // The atlas and the sprite names are all in place before the first step, after which the normal
  // sprite must be showing.
  sprite->atlas = ui::UIAtlas::Load("UI/Game");
  scene.t.Step();
  EXPECT_EQ(sprite->spriteName, "next");

  scene.Down(*object);
  scene.t.Step();
  EXPECT_EQ(sprite->spriteName, "selected");
  // The sprite was set to 160 px above, so 280 can only come from the atlas entry, applied because
  // SetSourceSize is on.
  EXPECT_EQ(sprite->width, 280) << "resized to the sprite";
  scene.Up(*object);
  scene.t.Step();
  EXPECT_EQ(sprite->spriteName, "next");

  scene.Down(*object);
  scene.t.Step();
  // The finger is still down and no frame runs between pause and resume, so the notifications
  // themselves must restore the normal sprite.
  scene.t.engine().NotifyPause(true);
  scene.t.engine().NotifyPause(false);
  EXPECT_EQ(sprite->spriteName, "next") << "a resume never leaves it pressed";

  SceneObject* bare = scene.t.CreateObject("NoSprite", scene.root);
  bare->AddComponent<UIImageButtonSimple>();
  scene.t.Step();
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "UIImageButtonSimple on \"NoSprite\": a UISprite must be added"));
}

}  // namespace
}  // namespace dots::widgets::testing
