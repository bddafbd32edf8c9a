// The game as a child meets it, driven by a finger on the real pages: the
// main menu, the category menu's strip, a category's puzzles with the hand
// that shows the first drag, the buttons that hide during a puzzle, the back
// key, and the pull-down panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/GameLaunch.h"
#include "game/CategoriesPanel.h"
#include "game/Dot.h"
#include "game/DotsTasksManager.h"
#include "game/GameTaskDrawer.h"
#include "game/Line.h"
#include "game/UICategory.h"
#include "hints/DragHandHint.h"
#include "layout/StripManager.h"
#include "platform/assets/Texture.h"
#include "platform/core/Time.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "scene/CategoriesPageBuilder.h"
#include "shell/splash/LoadingPageSplashScreen.h"
#include "scene/PuzzleAreaLayout.h"
#include "support/TempFolder.h"

namespace dots::e2e {
namespace {

using platform::Vector2;
using platform::Vector3;

double Now() { return platform::Time::Current().TimeSinceStartAsDouble(); }

class GamePages : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Options().SetHintMode(OptionsProvider::EnumHint::Always);
    game.Start();
    CloseNotices();
  }
  // A first launch may greet with a notice; a parent closes it.
  void CloseNotices() {
    for (int i = 0; i < 3 && !game.Page().OpenPopUps().empty(); ++i) game.Back();
  }
  // A tap on the category's icon; returns when the puzzle page was entered (its first puzzle drawn).
  double OpenPuzzlePage(const std::shared_ptr<CategoryModel>& category) {
    game.OpenCategories();
    CloseNotices();
    UICategory* icon = IconOf(*game.pages.categories->StripManager, category);
    EXPECT_NE(icon, nullptr);
    if (icon == nullptr) return 0;
    const Vector2 at = GameLaunch::ScreenOf(icon->Owner());
    game.t.TouchDown(0, at);
    game.t.StepSeconds(0.1);
    game.t.TouchUp(0, at);
    ConnectDotsPage& page = *game.pages.puzzle;
    EXPECT_TRUE(game.t.StepUntil([&] { return page.CurrentCategory() == category && page.CurrentTask(); }, 60));
    const double entered = Now();
    EXPECT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(&page); }, 300));
    return entered;
  }
  static UICategory* IconOf(const StripManager& strip, const std::shared_ptr<CategoryModel>& category) {
    for (const auto& item : strip.Items) {
      auto* icon = dynamic_cast<UICategory*>(item.Get());
      if (icon != nullptr && icon->Model == category) return icon;
    }
    return nullptr;
  }
  Vector2 ScreenOfDot(std::size_t i) {
    return ui::UIRoot::WorldToScreenPoint(Drawer().PointsList.at(i)->Owner().Position());
  }
  GameTaskDrawer& Drawer() { return *game.pages.puzzle->GameTaskDrawer; }
  bool ButtonsShown() {
    return game.pages.puzzle->NextButton->ActiveInHierarchy() && game.pages.puzzle->PrevButton->ActiveInHierarchy();
  }

  dots::testing::TempFolder folder;
  GameLaunch game{(folder / "data").string(), nullptr, /*start=*/false};
};

// On a screen smaller than the art the panel's units are not pixels: dragged
// by its ribbon, it still stays under the finger, and past a third it opens.
TEST(GamePanel, TheRibbonFollowsTheFingerOnAScaledScreenAndOpensPastAThird) {
  dots::testing::TempFolder folder;
  GameLaunch game((folder / "data").string(), nullptr, /*start=*/false, 1280, 800);
  game.Start();
  EntryPointBase::NavigationController->NavitageTo(game.pages.puzzle->GetLink(),
                                                   std::any(CategoryModel::Categories().front()->InternalName));
  ASSERT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.puzzle); }, 300));
  CategoriesPanel& panel = *game.pages.puzzle->CategoriesPanel;
  const Vector2 grip = GameLaunch::ScreenOf(panel.Ribbon->Owner());
  const float before = panel.Owner().Position().y;
  game.t.TouchDown(0, grip);
  game.t.Step();
  for (int i = 1; i <= 10; ++i) {
    game.t.TouchMove(0, grip - Vector2(0, 6.0f * i));
    game.t.Step();
  }
  EXPECT_NEAR(panel.Owner().Position().y, before - 60.0f + 6.0f, 7.0f) << "within a drag step of the finger";
  EXPECT_FALSE(panel.IsOpened);
  for (int i = 11; i <= 40; ++i) {
    game.t.TouchMove(0, grip - Vector2(0, 6.0f * i));
    game.t.Step();
  }
  game.t.TouchUp(0, grip - Vector2(0, 240));
  game.t.StepSeconds(0.7);
  EXPECT_TRUE(panel.IsOpened) << "0.35 x 800 = 280 px of opening; a third of it is past";
}

// Full screen on and off: the menu's buttons stay at the edge, the strip's ends
// at the window's, and the panel's sheet spans the window.
TEST_F(GamePages, AWindowThatChangesSizeKeepsThePagesFitted) {
  const auto rightEdgeGap = [](const platform::SceneObject& button, float width) {
    return width - GameLaunch::ScreenOf(button).x;
  };
  const float before = rightEdgeGap(game.pages.menu->RateUsButton->Owner(), 1920);
  game.t.engine().GetScreen().SetSize(1280, 800);
  game.t.Step(2);
  const float k = 800.0f / 1200.0f;
  EXPECT_NEAR(rightEdgeGap(game.pages.menu->RateUsButton->Owner(), 1280), before * k, 2.0f) << "the column";
  EXPECT_NEAR(GameLaunch::ScreenOf(*game.pages.play).x, 640.0f, 1.0f);

  game.OpenCategories();
  CloseNotices();
  StripManager& strip = *game.pages.categories->StripManager;
  const float scale = game.pages.categories->TextureBackground->LocalScale().x;
  EXPECT_NEAR(scale, k, 1e-4f) << "the background covers the smaller window";
  EXPECT_NEAR(strip.LeftSpring->Owner().Position().x, -640.0f + CategoriesPageBuilder::SpringInset * scale, 1.0f);

  game.Press(strip.Items.front()->Owner());
  ASSERT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.puzzle); }, 300));
  game.t.engine().GetScreen().SetSize(1920, 1200);
  game.t.Step(2);
  CategoriesPanel& panel = *game.pages.puzzle->CategoriesPanel;
  const auto& sheet = *panel.StripBaseDepthWidget;
  const auto corners = sheet.WorldCorners();
  EXPECT_LE(corners[0].x, -960.0f);
  EXPECT_GE(corners[2].x, 960.0f) << "the sheet spans the larger window";
  game.Press(panel.Ribbon->Owner());
  EXPECT_TRUE(panel.IsOpened);
  EXPECT_NEAR(panel.Owner().Position().y, 600.0f - 1.0f - 0.35f * 1200.0f, 2.0f) << "opened by 0.35 of the new height";
}

// On a phone held upright the strip of icons is much longer than the screen.
TEST(GameStrip, ItGlidesRestsAnIconOnTheCorrectionPointAndSpringsBackPastItsEnds) {
  dots::testing::TempFolder folder;
  GameLaunch game((folder / "data").string(), nullptr, /*start=*/false, 1080, 2340);
  game.Start();
  game.OpenCategories();
  for (int i = 0; i < 3 && !game.Page().OpenPopUps().empty(); ++i) game.Back();
  StripManager& strip = *game.pages.categories->StripManager;
  ASSERT_EQ(strip.Items.size(), CategoryModel::Categories().size());
  platform::SceneObject& row = *strip.Strip;
  const platform::SceneObject& point = *strip.AutoCorrectingPoint;
  const auto first = strip.Items.front();
  const float y = ui::UIRoot::WorldToScreenPoint(first->Owner().Position()).y;
  const auto x = [](const platform::SceneObject& object) { return object.Position().x; };
  const auto swipe = [&](Vector2 from, Vector2 to, int frames) {
    game.t.TouchDown(0, from);
    game.t.Step();
    for (int i = 1; i <= frames; ++i) {
      game.t.TouchMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
      game.t.Step();
    }
    game.t.TouchUp(0, to);
  };
  EXPECT_NEAR(x(first->Owner()), x(point), 1.0f) << "the first icon rests on the correction point";

  // Dragged far past the first icon, it springs back when let go.
  swipe({300, y}, {800, y}, 40);
  EXPECT_GT(x(first->Owner()), x(strip.LeftSpring->Owner()) + 50.0f) << "pulled past the start";
  game.t.StepSeconds(3.0);
  EXPECT_NEAR(x(first->Owner()), x(strip.LeftSpring->Owner()), 2.0f) << "the left spring brought it back";

  // A quick swipe to the left: the row goes on after the finger has gone, and stops with an icon on the point.
  swipe({1000, y}, {200, y}, 4);
  const float lifted = x(row);
  game.t.Step(10);
  EXPECT_LT(x(row), lifted - 20.0f) << "it glides";
  game.t.StepSeconds(2.0);
  float nearest = 1e9f;
  for (const auto& item : strip.Items) nearest = std::min(nearest, std::abs(x(item->Owner()) - x(point)));
  EXPECT_LT(nearest, 1.0f) << "an icon rests on the correction point";
  EXPECT_LT(x(first->Owner()), x(point) - 100.0f) << "and it is not the first";
  EXPECT_TRUE(NavigationController::IsShown(game.pages.categories)) << "a swipe opens no category";
}

TEST_F(GamePages, ATapOnACategoryPlaysItAndTheHandShowsTheFirstDragAtThreeSeconds) {
  const auto category = CategoryModel::Categories().at(1);
  const double entered = OpenPuzzlePage(category);
  ConnectDotsPage& page = *game.pages.puzzle;
  EXPECT_EQ(page.CurrentCategory(), category);
  EXPECT_EQ(page.CurrentTask()->ThingName, DotsTasksManager().GetTasks(*category).front().ThingName);

  DragHandHint& hand = *page.Hand;
  ASSERT_TRUE(game.t.StepUntil([&] { return hand.Owner().ActiveInHierarchy(); }, 60 * 10));
  // Three seconds after the puzzle was drawn, as the page began to slide in.
  EXPECT_NEAR(Now() - entered, 3.0, 0.05);
  const Vector3 from = Drawer().PointsList[0]->Owner().Position();
  const Vector3 to = Drawer().PointsList[1]->Owner().Position();
  platform::SceneObject& carried = *page.HintHandParent;
  EXPECT_NEAR(carried.Position().x, from.x, 1.0f);

  // It drags to the second dot in 1.8 s, the line following it.
  ASSERT_TRUE(game.t.StepUntil([&] { return page.Line->IsRedrawing(); }, 120));
  const double dragStarted = Now();
  float closest = (carried.Position() - to).Magnitude();
  for (int frame = 0; frame < 54; ++frame) {
    game.t.Step();
    closest = std::min(closest, (carried.Position() - to).Magnitude());
  }
  const Vector3 halfway = carried.Position();
  EXPECT_GT((halfway - from).Magnitude(), 10.0f) << "the hand moves";
  EXPECT_LT((halfway - to).Magnitude(), (from - to).Magnitude());
  // The line runs from the first dot to the hand, in the dots' space.
  const platform::SceneObject& first = Drawer().PointsList[0]->Owner();
  const Vector3 reach = first.Parent()->InverseTransformPoint(carried.Position()) - first.LocalPosition();
  EXPECT_TRUE(page.Line->Owner().ActiveInHierarchy());
  EXPECT_NEAR(static_cast<float>(page.Line->Widget->width), reach.Magnitude(), 25.0f);
  ASSERT_TRUE(game.t.StepUntil(
      [&] {
        closest = std::min(closest, (carried.Position() - to).Magnitude());
        return !page.Line->IsRedrawing();
      },
      200));
  EXPECT_NEAR(Now() - dragStarted, 1.8, 0.05);
  EXPECT_LT(closest, 6.0f) << "it reached the second dot";
  ASSERT_TRUE(game.t.StepUntil([&] { return !hand.Owner().ActiveInHierarchy(); }, 200));
  game.t.StepSeconds(4.0);
  EXPECT_FALSE(hand.Owner().ActiveInHierarchy()) << "once per puzzle";
}

TEST_F(GamePages, TheButtonsHideDuringAPuzzleTheBackKeyBringsThemBackAndASecondOneLeaves) {
  OpenPuzzlePage(CategoryModel::Categories().front());
  ConnectDotsPage& page = *game.pages.puzzle;
  EXPECT_TRUE(ButtonsShown());
  // In their corners, though the page slid in when they were laid out.
  for (const platform::SceneObject* button : {page.HomeButton.Get(), page.PrevButton.Get(), page.NextButton.Get()}) {
    const Vector2 at = GameLaunch::ScreenOf(*button);
    EXPECT_TRUE((at.x > 0 && at.x < 300) || (at.x > 1620 && at.x < 1920)) << button->Name() << " at " << at.x;
    EXPECT_TRUE((at.y > 0 && at.y < 300) || (at.y > 900 && at.y < 1200)) << button->Name() << " at " << at.y;
  }
  // The dots stand where their design coordinates put them on the area fitted to the screen.
  const DotModel& model = *Drawer().PointsList[0]->DotModel;
  const float fit = std::min(1920.0f / PuzzleAreaLayout::PictureWidth, 1200.0f / PuzzleAreaLayout::PictureHeight);
  EXPECT_NEAR(ScreenOfDot(0).x, 960.0f + fit * PuzzleAreaLayout::PictureWidth * (model.X / 1250.0f - 0.5f), 0.5f);
  EXPECT_NEAR(ScreenOfDot(0).y, 600.0f + fit * PuzzleAreaLayout::PictureHeight * (0.5f - model.Y / 750.0f), 0.5f);

  // The first connection hides next and previous; home stays.
  game.t.TouchDown(0, ScreenOfDot(0));
  game.t.Step();
  for (int i = 1; i <= 12; ++i) {
    game.t.TouchMove(0, Vector2::Lerp(ScreenOfDot(0), ScreenOfDot(1), static_cast<float>(i) / 12));
    game.t.Step();
  }
  game.t.TouchUp(0, ScreenOfDot(1));
  game.t.Step(2);
  EXPECT_FALSE(ButtonsShown());
  EXPECT_TRUE(page.HomeButton->ActiveInHierarchy());
  EXPECT_TRUE(game.t.HasLog(platform::LogLevel::Info, "STOPED HINT")) << "touching the dot ends the pending hint";

  game.Back();
  EXPECT_TRUE(ButtonsShown()) << "the first back key during a puzzle";
  EXPECT_TRUE(NavigationController::IsShown(&page));
  game.Back();
  EXPECT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.categories); }, 120))
      << "the second goes back";
  EXPECT_TRUE(Drawer().PointsList.empty()) << "leaving removes the dots";
}

TEST_F(GamePages, AnotherCategoryFromThePanelMidPuzzleBringsBackTheButtons) {
  OpenPuzzlePage(CategoryModel::Categories().front());
  ConnectDotsPage& page = *game.pages.puzzle;
  game.t.TouchDown(0, ScreenOfDot(0));
  game.t.Step();
  for (int i = 1; i <= 12; ++i) {
    game.t.TouchMove(0, Vector2::Lerp(ScreenOfDot(0), ScreenOfDot(1), static_cast<float>(i) / 12));
    game.t.Step();
  }
  game.t.TouchUp(0, ScreenOfDot(1));
  game.t.Step(2);
  ASSERT_FALSE(ButtonsShown());

  CategoriesPanel& panel = *page.CategoriesPanel;
  game.Press(panel.Ribbon->Owner());
  ASSERT_TRUE(panel.IsOpened);
  const auto other = CategoryModel::Categories().at(1);
  game.Press(IconOf(*panel.StripManager, other)->Owner());
  EXPECT_EQ(page.CurrentCategory(), other);
  EXPECT_FALSE(Drawer().PuzzleInProcess);
  EXPECT_TRUE(ButtonsShown()) << "the new puzzle has not begun";
  game.Back();
  EXPECT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.categories); }, 120));
}

// Every category's puzzle keeps its background once the category menu has
// slid out, and the menu its own when the child comes back.
TEST_F(GamePages, ThePagesPicturesOutliveTheSlideBetweenThem) {
  for (const auto& category : CategoryModel::Categories()) {
    SCOPED_TRACE(category->InternalName);
    OpenPuzzlePage(category);
    game.t.StepSeconds(0.5);
    const auto& background = game.pages.puzzle->GameTaskDrawer->BackTexture->mainTexture;
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->IsAlive());
    game.Back();
    ASSERT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.categories); }, 300));
    game.t.StepSeconds(0.5);
    const auto& menu = game.pages.categories->StripBaseDepthWidget;
    const auto* picture = dynamic_cast<const ui::UITexture*>(menu.Get());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->mainTexture, nullptr);
    EXPECT_TRUE(picture->mainTexture->IsAlive());
    game.Back();
    ASSERT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.menu); }, 300));
  }
  // Nor did the visits take the loading page's backdrop, which it keeps for the whole run.
  const auto* loading = game.app->Owner().GetComponentInChildren<LoadingPageSplashScreen>(true);
  ASSERT_NE(loading, nullptr);
  const auto* backdrop = loading->Owner().GetComponent<ui::UITexture>();
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(backdrop->mainTexture, nullptr);
  EXPECT_TRUE(backdrop->mainTexture->IsAlive());
  // Straight from the menu, as a launch into a puzzle goes.
  EntryPointBase::NavigationController->NavitageTo(game.pages.puzzle->GetLink(),
                                                   std::any(CategoryModel::Categories().front()->InternalName));
  ASSERT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.puzzle); }, 300));
  EXPECT_TRUE(game.pages.puzzle->GameTaskDrawer->BackTexture->mainTexture->IsAlive());
}

TEST_F(GamePages, CompletingAPuzzleShowsTheButtonsAndNextPlaysTheNextPuzzle) {
  const auto category = CategoryModel::Categories().front();
  OpenPuzzlePage(category);
  ConnectDotsPage& page = *game.pages.puzzle;
  bool completed = false;
  page.PuzzleCompleted.Add([&](const TaskModel&) { completed = true; });
  const std::size_t n = Drawer().PointsList.size();
  game.t.TouchDown(0, ScreenOfDot(0));
  game.t.Step();
  for (std::size_t d = 1; d < n; ++d) {
    for (int i = 1; i <= 8; ++i) {
      game.t.TouchMove(0, Vector2::Lerp(ScreenOfDot(d - 1), ScreenOfDot(d), static_cast<float>(i) / 8));
      game.t.Step();
    }
  }
  game.t.TouchUp(0, ScreenOfDot(n - 1));
  EXPECT_FALSE(ButtonsShown());
  ASSERT_TRUE(game.t.StepUntil([&] { return completed; }, 60 * 15));
  EXPECT_TRUE(ButtonsShown());
  game.Press(*page.NextButton);
  EXPECT_EQ(page.CurrentTask()->ThingName, DotsTasksManager().GetTasks(*category).at(1).ThingName);
}

}  // namespace
}  // namespace dots::e2e
