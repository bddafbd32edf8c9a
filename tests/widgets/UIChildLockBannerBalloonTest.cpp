/*
 * Follows the child-lock balloon through its life: it appears on a press, counts down, waits and
 * fades after a release, and destroys itself. Most checks read the balloon through
 * UIButtonLockableBase::CurrentBanner(), the one shared banner that passes from button to button.
 * Time moves only when a test steps the engine, so each expectation belongs to a moment counted
 * from the press or the release. Further tests cover its placement, its size on different screens
 * and a template that lacks a panel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "widgets/UIChildLockBannerBalloon.h"
#include "widgets/WidgetScene.h"

namespace dots::widgets::testing {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Vector3;

// Gives null both when there is no banner and when the banner is of another type. The pointer is
// raw, so tests that outlast the balloon hold it in a Ref instead.
UIChildLockBannerBalloon* Balloon() {
  return dynamic_cast<UIChildLockBannerBalloon*>(UIButtonLockableBase::CurrentBanner());
}

// Joins the two sprite names so that one comparison covers digit and suffix, as in "3
// plural_suffix".
std::string Shown(const UIChildLockBannerBalloon& balloon) {
  return balloon.Seconds->spriteName + " " + balloon.Suffix->spriteName;
}

TEST(UIChildLockBannerBalloon, CountsThreeTwoOneWhileTheButtonIsHeld) {
  WidgetScene scene;
  UIButtonLockable* button = scene.AddLockable("Settings", {-600, 400, 0});
  button->UnlockHoldMilliseconds = 3000;  // long enough to see the balloon at 2 s
  scene.t.Step();
  scene.Down(button->Owner());
  scene.t.Step();
  ASSERT_NE(Balloon(), nullptr);
  EXPECT_EQ(Shown(*Balloon()), "3 plural_suffix") << "at 0 s";
  EXPECT_EQ(Balloon()->Seconds->width, 84) << "sized to its sprite";
  scene.t.StepSeconds(1.0);
  EXPECT_EQ(Shown(*Balloon()), "2 plural_suffix") << "at 1 s";
  scene.t.StepSeconds(1.0);
  EXPECT_EQ(Shown(*Balloon()), "1 singular_suffix") << "at 2 s";
  // At 2.9 s the 3 s hold has not fired yet. Once it fires the balloon is removed, and there would
  // be nothing left to read.
  scene.t.StepSeconds(0.9);
  EXPECT_EQ(Shown(*Balloon()), "1 singular_suffix") << "it stays on one";
}

TEST(UIChildLockBannerBalloon, AfterAReleaseItShowsThreeWaitsTwoSecondsFadesAndGoes) {
  WidgetScene scene;
  UIButtonLockable* button = scene.AddLockable("Settings", {-600, 400, 0});
  scene.t.Step();
  scene.Down(button->Owner());
  scene.t.Step();
  scene.t.StepSeconds(1.0);
  // The Ref turns false when the balloon is destroyed, which is what the last check needs; a raw
  // pointer would dangle there.
  platform::Ref<UIChildLockBannerBalloon> balloon(Balloon());
  ASSERT_TRUE(balloon);
  scene.Up(button->Owner());
  scene.t.Step();
  EXPECT_EQ(Shown(*balloon), "3 plural_suffix");
  scene.t.StepSeconds(0.12);
  EXPECT_FLOAT_EQ(button->Owner().LocalScale().x, 1.0f) << "shrunk back";
  // Counted from the release, this is about 1.9 s, still inside the wait. The next steps reach
  // about 2.4 s, in the middle of the fade, and about 2.8 s, after its end.
  scene.t.StepSeconds(1.8);
  ASSERT_TRUE(balloon);
  EXPECT_FLOAT_EQ(balloon->Panel()->alpha, 1.0f) << "still there, two seconds after the release";
  scene.t.StepSeconds(0.45);
  ASSERT_TRUE(balloon);
  EXPECT_GT(balloon->Panel()->alpha, 0.0f);
  EXPECT_LT(balloon->Panel()->alpha, 1.0f) << "fading";
  scene.t.StepSeconds(0.4);
  EXPECT_FALSE(balloon) << "destroyed itself after the fade";
}

TEST(UIChildLockBannerBalloon, PressingAgainReusesItAndAnotherButtonTakesItOver) {
  WidgetScene scene;
  UIButtonLockable* first = scene.AddLockable("First", {-600, 400, 0});
  UIButtonLockable* second = scene.AddLockable("Second", {600, -400, 0});
  // A scale other than 1 shows whether the zoom works from the button's own scale: 0.8 grows to
  // 0.8 * 1.15 = 0.92 and must come back to 0.8.
  second->Owner().SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
  scene.t.Step();
  scene.Down(first->Owner());
  scene.t.Step();
  scene.t.StepSeconds(1.0);
  platform::Ref<UIChildLockBannerBalloon> balloon(Balloon());
  scene.Up(first->Owner());
  scene.t.Step();
  scene.t.StepSeconds(2.3);  // fading by now
  ASSERT_TRUE(balloon);
  ASSERT_LT(balloon->Panel()->alpha, 1.0f);

  // Pressed in the middle of the fade: the balloon must stop fading, return to full alpha and
  // start its count again at three.
  scene.Down(first->Owner());
  scene.t.Step();
  EXPECT_EQ(Balloon(), balloon.Get()) << "the same balloon";
  EXPECT_EQ(Shown(*balloon), "3 plural_suffix");
  EXPECT_FLOAT_EQ(balloon->Panel()->alpha, 1.0f);
  scene.Up(first->Owner());
  scene.t.Step();
  scene.t.StepSeconds(2.3);

  scene.Down(second->Owner());
  scene.t.Step();
  EXPECT_EQ(Balloon(), balloon.Get()) << "moved, not made again";
  EXPECT_EQ(balloon->Owner().Parent(), &second->Owner());
  EXPECT_EQ(balloon->CurrentButton(), second);
  scene.t.StepSeconds(0.15);
  EXPECT_FLOAT_EQ(first->Owner().LocalScale().x, 1.0f) << "the first one finished its shrink";
  EXPECT_FLOAT_EQ(second->Owner().LocalScale().x, 0.8f * 1.15f) << "grows from its own scale";

  // Destroying the balloon mid-hold gives the button its own scale back at once.
  UIButtonLockableBase::DestroyBanners();
  EXPECT_FLOAT_EQ(second->Owner().LocalScale().x, 0.8f);
  // The lift and the following 0.3 s must not start a shrink or continue the zoom, as the scale
  // has already been restored.
  scene.Up(second->Owner());
  scene.t.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(second->Owner().LocalScale().x, 0.8f);
}

// The angles are the Euler degrees expected on the balloon's root, and the flag tells whether it
// hangs from the button's lower or upper edge.
struct CornerCase {
  const char* name;
  Vector3 at;
  Vector3 rootAngles;
  bool anchoredAtBottomEdge;
};

TEST(UIChildLockBannerBalloon, PointsAtItsButtonFromTheSideOfTheMiddleAndStaysOnScreen) {
  const CornerCase cases[] = {
      {"the exact middle counts as right-top", {0, 0, 0}, {0, 180, 0}, true},
      {"top-left", {-860, 500, 0}, {0, 0, 0}, true},
      {"top-right", {860, 500, 0}, {0, 180, 0}, true},
      {"bottom-left", {-860, -500, 0}, {180, 0, 0}, false},
      {"bottom-right", {860, -500, 0}, {0, 0, 180}, false},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetScene scene;
    UIButtonLockable* button = scene.AddLockable("Corner", c.at);
    scene.t.Step();
    scene.Down(button->Owner());
    scene.t.Step();
    UIChildLockBannerBalloon* balloon = Balloon();
    ASSERT_NE(balloon, nullptr);
    const platform::Quaternion expected = platform::Quaternion::Euler(c.rootAngles.x, c.rootAngles.y, c.rootAngles.z);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(platform::Quaternion::Dot(balloon->Owner().LocalRotation(), expected)), 1.0f, 1e-4f);
    // 80 is half of the 160 px face. A button at y = 500 has the balloon at 420, one at y = -500
    // has it at -420.
    const float edge = c.at.y + (c.anchoredAtBottomEdge ? -80.0f : 80.0f);
    EXPECT_NEAR(balloon->Owner().Position().y, edge, 0.01f);
    EXPECT_NEAR(balloon->Owner().Position().x, c.at.x, 0.01f);
    // The picture opens towards the middle, so it never leaves the screen.
    for (const Vector3& corner : balloon->Background->GetComponent<ui::UIWidget>()->WorldCorners()) {
      // UI coordinates start at the screen's middle, so the limits are half of the default 1920 x
      // 1200.
      EXPECT_LE(std::abs(corner.x), 960.0f);
      EXPECT_LE(std::abs(corner.y), 600.0f);
    }
    // And the digit reads the right way round.
    const auto digit = balloon->Seconds->WorldCorners();
    // Corner 0 must lie left of corner 3 and below corner 1. The turned root would swap them if
    // the digit did not undo the rotation.
    EXPECT_LT(digit[0].x, digit[3].x);
    EXPECT_LT(digit[0].y, digit[1].y);
  }
}

TEST(UIChildLockBannerBalloon, CoversTheSameShareOfTheScreenOnEveryWidth) {
  for (const int width : {1024, 1920, 2732}) {
    SCOPED_TRACE(width);
    WidgetScene scene(width, width * 10 / 16);
    UIButtonLockable* button = scene.AddLockable("Settings", {-200, 100, 0});
    // The button's own scale of 2 must not carry over to the balloon, or its share would double.
    button->Owner().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    scene.t.Step();
    scene.Down(button->Owner());
    scene.t.Step();
    const auto corners = Balloon()->Background->GetComponent<ui::UIWidget>()->WorldCorners();
    const float share = std::abs(corners[3].x - corners[0].x) / static_cast<float>(width);
    // 0.75 of the 420 px picture on a 1920 px screen, grown with the button's first zoom frame at most.
    EXPECT_NEAR(share, 0.75f * 420.0f / 1920.0f, 0.03f);
  }
}

TEST(UIChildLockBannerBalloon, ATemplateWithoutAPanelIsReportedAndGoesAway) {
  WidgetScene scene;
  UIButtonLockable* button = scene.AddLockable("Settings", {0, 0, 0});
  button->ChildLockTemplate = platform::Template(
      "BalloonWithoutPanel", [](SceneObject& root) { root.AddComponent<UIChildLockBannerBalloon>(); });
  scene.t.Step();
  scene.Down(button->Owner());
  scene.t.Step();
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "no UIPanel is attached to the balloon's root"));
  // The banner exists in spite of the error, so the release has to get rid of it.
  platform::Ref<UIChildLockBannerBase> banner(UIButtonLockableBase::CurrentBanner());
  ASSERT_TRUE(banner);
  scene.Up(button->Owner());
  // Without a panel there is no alpha to fade, and the balloon must be gone two frames after the
  // lift, without the usual wait.
  scene.t.Step(2);
  EXPECT_FALSE(banner) << "not left on the screen for good";
  EXPECT_FLOAT_EQ(button->Owner().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace dots::widgets::testing
