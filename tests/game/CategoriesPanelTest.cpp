/*
 * Exercises the panel that hangs from the top of the puzzle page and is pulled down by its ribbon
 * to show the category strip. A drag moves the panel directly until it crosses a threshold, after
 * which a timed animation takes over and input is ignored until it ends; a release at rest toggles
 * the panel. The helpers keep the finger's position and step one frame per move, so a test
 * controls how far the panel has gone. Positions are compared in the panel's own space, where a
 * smaller y means further open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GamePagesScene.h"

namespace dots {
namespace {

using platform::Vector2;
using platform::Vector3;
using testing::GamePagesScene;
using testing::TestCategory;

// Each entry is one touch move followed by one frame, and a negative entry moves down, towards
// open. The finger stays down, and the returned position is needed to continue or lift without a
// jump.
Vector2 MoveFinger(GamePagesScene& s, Vector2 at, const std::vector<float>& steps) {
  for (float dy : steps) {
    at.y += dy;
    s.t.TouchMove(0, at);
    s.t.Step();
  }
  return at;
}

// Steps one frame so that the release is handled before the caller checks anything.
void Lift(GamePagesScene& s, Vector2 at) {
  s.t.TouchUp(0, at);
  s.t.Step();
}

GamePagesScene::Options Screen(int width, int height) {
  GamePagesScene::Options options;
  options.width = width;
  options.height = height;
  return options;
}

// The local position is in the panel's units, which equal screen pixels only when its space is at
// scale 1.
float PanelY(const GamePagesScene& s) { return s.panel->Owner().LocalPosition().y; }

// A finger put on the ribbon; it moves by `steps` (screen pixels, one step a
// frame) and stays down. Returns where it is.
Vector2 DragRibbon(GamePagesScene& s, const std::vector<float>& steps) {
  const Vector2 at = s.RibbonPoint();
  s.t.TouchDown(0, at);
  // The touch has to be registered on the ribbon before the first move, or that move wouldn't
  // count as a drag.
  s.t.Step(2);
  return MoveFinger(s, at, steps);
}

std::vector<float> Repeat(int count, float step) { return std::vector<float>(static_cast<std::size_t>(count), step); }

TEST(CategoriesPanel, HangsFromTheTopEdgeAndOpensByItsShareOfTheScreenHeight) {
  struct Case {
    int width;
    int height;
    float scale;  // of the panel's space
    float closedY;
    float openY;
    Vector2 ribbon;
    float stripY;
    float springX;
  };
  // For 1920 x 1080 half the height is 540: closed is 540 - 1 = 539 and open is 539 - 378 = 161.
  // The ribbon is at 0.33 * 960 = 316.8 and 0.05 * 540 = 27, the strip at (540 - 161) / 2 = 189.5,
  // and the springs at 960 - 180 = 780.
  const Case cases[] = {
      // 0.35 x 1080 = 378 units down.
      {1920, 1080, 1.0f, 539.0f, 161.0f, {316.8f, 27.0f}, 189.5f, 780.0f},
      {1920, 1200, 1.0f, 599.0f, 179.0f, {316.8f, 30.0f}, 210.5f, 780.0f},
      // In a space at half scale the panel's units are twice the pixels.
      {1920, 1080, 0.5f, 1079.0f, 323.0f, {633.6f, 54.0f}, 378.5f, 1740.0f},
  };
  for (const Case& c : cases) {
    GamePagesScene s(Screen(c.width, c.height));
    s.panel->RibbonPosition = {0.33f, 0.05f};
    // Dividing the screen by the wanted scale gives the source size that produces it: 1080 / 0.5 =
    // 2160 units of height, so 0.35 of it is 756 and the panel opens from 1079 to 323.
    s.panelSpace->Owner().GetComponent<Scaler>()->SourceSize = {c.width / c.scale, c.height / c.scale};
    s.Start();
    s.OpenCategory("animals");
    const std::string label = std::to_string(c.height) + " at " + std::to_string(c.scale);
    EXPECT_FLOAT_EQ(s.panelSpace->Owner().LocalScale().x, c.scale) << label;
    EXPECT_EQ(s.panel->NormalPanelPosition, Vector2(0.0f, c.closedY)) << label;
    EXPECT_EQ(s.panel->Owner().LocalPosition(), Vector3(0.0f, c.closedY, 0.0f)) << label;
    EXPECT_FLOAT_EQ(s.panel->OpenY(), c.openY) << label;
    EXPECT_NEAR(s.ribbon->Owner().LocalPosition().x, c.ribbon.x, 0.001f) << label;
    EXPECT_FLOAT_EQ(s.ribbon->Owner().LocalPosition().y, c.ribbon.y) << label;
    // Across from the ribbon between the closed and the open edge (its x is the springs' by now).
    EXPECT_FLOAT_EQ(s.panelStrip->Strip->LocalPosition().y, c.stripY) << label;
    EXPECT_EQ(s.panelStrip->LeftSpring->Owner().LocalPosition(), Vector3(-c.springX, c.stripY, 0.0f)) << label;
    EXPECT_EQ(s.panelStrip->RightSpring->Owner().LocalPosition(), Vector3(c.springX, c.stripY, 0.0f)) << label;
    EXPECT_FLOAT_EQ(s.panelStrip->ScaleCoeffForDrag, c.scale) << label;
    EXPECT_FALSE(s.panel->IsOpened);
    EXPECT_TRUE(s.panel->Enable);
  }
}

TEST(CategoriesPanel, ADragFollowsTheFingerUntilAThirdOfTheOpeningThenTheAnimationOpensIt) {
  GamePagesScene s(Screen(1920, 1080));  // the opening is 378: a third is 124.7
  s.Start();
  s.OpenCategory("animals");
  const float closed = s.panel->NormalPanelPosition.y;
  // Twelve steps make 120, just under the third of 124.7, so the panel still follows exactly. The
  // thirteenth would make 130.
  Vector2 finger = DragRibbon(s, Repeat(12, -10.0f));
  EXPECT_FLOAT_EQ(PanelY(s), closed - 120.0f);
  EXPECT_FALSE(s.panel->Animating());
  // The step past a third starts the animation instead of moving the panel.
  finger = MoveFinger(s, finger, {-10.0f});
  EXPECT_TRUE(s.panel->Animating());
  EXPECT_FALSE(s.panel->IsOpened);
  EXPECT_FLOAT_EQ(PanelY(s), closed - 120.0f);
  s.t.StepSeconds(0.3);
  // Lifting the finger while it animates changes nothing.
  Lift(s, finger);
  s.t.StepSeconds(0.3);
  EXPECT_TRUE(s.panel->IsOpened);
  EXPECT_FLOAT_EQ(PanelY(s), s.panel->OpenY());
  EXPECT_FALSE(s.panel->Animating());
}

TEST(CategoriesPanel, DraggingAnOpenPanelUpPastTwoThirdsLeftClosesIt) {
  GamePagesScene s(Screen(1920, 1080));  // two thirds (67 %) of 378 is 253.3
  s.Start();
  s.OpenCategory("animals");
  s.panel->OpenAnimation();
  // Longer than the half-second animation, so the panel is at rest and fully open before the drag
  // begins.
  s.t.StepSeconds(0.6);
  ASSERT_TRUE(s.panel->IsOpened);
  const float open = s.panel->OpenY();
  const Vector2 finger = DragRibbon(s, Repeat(12, 10.0f));  // 258 of 378 left
  EXPECT_FLOAT_EQ(PanelY(s), open + 120.0f);
  EXPECT_FALSE(s.panel->Animating());
  // The remaining opening falls from 258 to 248 and so crosses 253.3. The panel holds its place in
  // this frame, because the step that crosses the limit only starts the animation.
  MoveFinger(s, finger, {10.0f});  // 248 left
  EXPECT_TRUE(s.panel->Animating());
  EXPECT_FLOAT_EQ(PanelY(s), open + 120.0f);
  s.t.StepSeconds(0.6);
  EXPECT_FALSE(s.panel->IsOpened);
  EXPECT_FLOAT_EQ(PanelY(s), s.panel->NormalPanelPosition.y);
}

TEST(CategoriesPanel, DragsPastEitherEndAreIgnored) {
  GamePagesScene s(Screen(1920, 1080));
  s.Start();
  s.OpenCategory("animals");
  const float closed = s.panel->NormalPanelPosition.y;
  // The upward moves have no effect on a closed panel, yet the release still counts as a tap on
  // the ribbon and starts the opening.
  Lift(s, DragRibbon(s, {5.0f, 5.0f}));  // up from the closed place
  EXPECT_FLOAT_EQ(PanelY(s), closed);
  s.t.StepSeconds(0.6);  // the release toggled it open
  ASSERT_TRUE(s.panel->IsOpened);
  // The finger is left down here, since a release would toggle the panel and hide whether the drag
  // itself was ignored.
  DragRibbon(s, {-5.0f, -5.0f});  // down from the open place
  EXPECT_FLOAT_EQ(PanelY(s), s.panel->OpenY());
  EXPECT_FALSE(s.panel->Animating());
}

TEST(CategoriesPanel, ATapTogglesItAtRestAndDoesNothingWhileItAnimates) {
  GamePagesScene s(Screen(1920, 1080));
  s.Start();
  s.OpenCategory("animals");
  int opened = 0;
  s.panel->OnOpenAction = [&] { ++opened; };
  const float closed = s.panel->NormalPanelPosition.y;
  const float open = s.panel->OpenY();
  // Taken before the tap, so the expected time is the 0.5 s animation plus three frames, about
  // 0.55 s, with a tolerance of one and a half frames.
  const double tappedAt = s.t.engine().GetTime().TimeSinceStartAsDouble();
  s.Tap(s.RibbonPoint());
  EXPECT_TRUE(s.panel->Animating());
  EXPECT_LT(PanelY(s), closed);
  // If this tap were accepted it would turn the panel back or start the opening again, which would
  // upset the timing or the count of opened calls.
  s.Tap(s.RibbonPoint());  // while it opens
  ASSERT_TRUE(s.t.StepUntil([&] { return s.panel->IsOpened; }, 60));
  // 500 ms from the release (two frames after the tap began).
  EXPECT_NEAR(s.t.engine().GetTime().TimeSinceStartAsDouble() - tappedAt, 0.5 + 3.0 / 60, 1.5 / 60);
  EXPECT_FLOAT_EQ(PanelY(s), open);
  EXPECT_EQ(opened, 1);
  s.t.StepSeconds(0.5);
  EXPECT_TRUE(s.panel->IsOpened);

  s.Tap(s.RibbonPoint());
  s.t.StepSeconds(0.25);
  EXPECT_TRUE(s.panel->Animating());
  EXPECT_GT(PanelY(s), open);
  EXPECT_LT(PanelY(s), closed);
  s.t.StepSeconds(0.3);
  EXPECT_FALSE(s.panel->IsOpened);
  EXPECT_FLOAT_EQ(PanelY(s), closed);
  // Closing doesn't call OnOpenAction, so the count is still the one from the opening.
  EXPECT_EQ(opened, 1);
}

// Tries both ways of opening, a drag with its release and a plain tap, then waits longer than an
// animation takes, so a delayed start would be seen too.
TEST(CategoriesPanel, WhileNotEnabledTheRibbonIgnoresDragsAndTaps) {
  GamePagesScene s(Screen(1920, 1080));
  s.Start();
  s.OpenCategory("animals");
  s.panel->Enable = false;
  const float closed = s.panel->NormalPanelPosition.y;
  Lift(s, DragRibbon(s, Repeat(5, -10.0f)));
  s.Tap(s.RibbonPoint());
  s.t.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(PanelY(s), closed);
  EXPECT_FALSE(s.panel->IsOpened);
  EXPECT_FALSE(s.panel->Animating());
}

TEST(CategoriesPanel, MoveToInitPlaceEndsAnAnimationAndHangsThePanelClosed) {
  // The first round interrupts an opening, the second a closing. Both must end closed.
  for (const bool fromOpen : {false, true}) {
    GamePagesScene s(Screen(1920, 1080));
    s.Start();
    s.OpenCategory("animals");
    if (fromOpen) {
      s.panel->OpenAnimation();
      s.t.StepSeconds(0.6);
      s.panel->CloseAnimation();
    } else {
      s.panel->OpenAnimation();
    }
    // Well inside the half-second animation, so there is one to interrupt; the assertion below
    // confirms it.
    s.t.StepSeconds(0.2);
    ASSERT_TRUE(s.panel->Animating());
    // Switched off on purpose, to show that MoveToInitPlace also switches the ribbon back on.
    s.panel->Enable = false;
    s.panel->MoveToInitPlace();
    EXPECT_FALSE(s.panel->Animating());
    EXPECT_FALSE(s.panel->IsOpened);
    EXPECT_TRUE(s.panel->Enable);
    // A second outlasts any animation left running, which would otherwise move the panel or mark
    // it open after the reset.
    s.t.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(PanelY(s), s.panel->NormalPanelPosition.y) << fromOpen;
    EXPECT_FALSE(s.panel->IsOpened);
    // At rest again: a tap opens it.
    s.Tap(s.RibbonPoint());
    s.t.StepSeconds(0.6);
    EXPECT_TRUE(s.panel->IsOpened) << fromOpen;
  }
}

TEST(CategoriesPanel, AnIconTapReportsItsCategoryAndMarksOnlyThatIcon) {
  GamePagesScene s(GamePagesScene::Catalogue({{"animals", {"cat"}}, {"toys", {"ball"}}, {"fruit", {"apple"}}}));
  s.Start();
  s.OpenCategory("animals");
  std::vector<std::string> reported;
  s.panel->OnChangeCategory = [&](const std::shared_ptr<CategoryModel>& category) {
    reported.push_back(category->InternalName);
  };
  s.panel->OpenAnimation();
  // The icons have to stand still before they are tapped, as a tap position is worked out from
  // where the icon is at that moment.
  s.t.StepSeconds(2.0);  // open, and the strip settled on its spring
  const auto icons = GamePagesScene::Icons(*s.panelStrip);
  ASSERT_EQ(icons.size(), 3u);
  s.Tap(icons[2]->Owner());
  EXPECT_EQ(reported, std::vector<std::string>{"fruit"});
  EXPECT_EQ(GamePagesScene::SelectedIcons(*s.panelStrip), std::vector<std::string>{"fruit"});
  // The second tap must take the mark away from "fruit" as well as set it on "toys", so the list
  // of selected icons again holds one name.
  s.Tap(icons[1]->Owner());
  EXPECT_EQ(reported, (std::vector<std::string>{"fruit", "toys"}));
  EXPECT_EQ(GamePagesScene::SelectedIcons(*s.panelStrip), std::vector<std::string>{"toys"});
}

TEST(CategoriesPanel, SelectIconMarksTheFirstIconOfThatCategoryAlone) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  const auto icons = GamePagesScene::Icons(*s.panelStrip);
  // Passes the very model the icon holds, because icons are matched by object and not by name.
  s.panel->SelectIcon(icons[1]->Model);
  EXPECT_EQ(GamePagesScene::SelectedIcons(*s.panelStrip), std::vector<std::string>{"toys"});
  s.panel->SelectIcon(std::make_shared<CategoryModel>("toys"));  // the same name is not the same category
  EXPECT_TRUE(GamePagesScene::SelectedIcons(*s.panelStrip).empty());
}

TEST(CategoriesPanel, InitPanelAgainKeepsOneIconPerCategoryAndOneSubscriptionEach) {
  std::vector<TestCategory> forty;
  for (int i = 0; i < 40; ++i) forty.push_back({"category" + std::to_string(i), {"thing"}});
  GamePagesScene s(GamePagesScene::Catalogue(forty));
  s.Start();
  s.OpenCategory("category0");
  // Repeated on a panel that is already filled and subscribed. Each call has to replace the icons
  // and handlers instead of adding to them, or the strip would hold more than 40 icons and an
  // event would be handled several times.
  s.panel->InitPanel();
  s.panel->InitPanel();
  s.t.Step();  // the old icons are gone at the end of the frame
  const auto icons = GamePagesScene::Icons(*s.panelStrip);
  ASSERT_EQ(icons.size(), 40u);
  EXPECT_EQ(s.panelStrip->Strip->ChildCount(), 40);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(icons[static_cast<std::size_t>(i)]->Model->InternalName, "category" + std::to_string(i));
  // The icons are laid out edge to edge: 200 plus nothing between.
  EXPECT_FLOAT_EQ(icons[39]->Owner().LocalPosition().x - icons[0]->Owner().LocalPosition().x, 39 * 200.0f);
  // A drag moves the panel once per step, not once per InitPanel.
  const float closed = s.panel->NormalPanelPosition.y;
  // Three steps of 10 must move the panel by 30. With a leftover drag handler from an earlier
  // InitPanel each step would be applied more than once.
  DragRibbon(s, Repeat(3, -10.0f));
  EXPECT_FLOAT_EQ(PanelY(s), closed - 30.0f);
  int changes = 0;
  s.panel->OnChangeCategory = [&](const std::shared_ptr<CategoryModel>&) { ++changes; };
  // Calls the icon's click handler directly, without a touch, so the count reflects only how many
  // subscriptions the icon has.
  icons[0]->OnClick();
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace dots
