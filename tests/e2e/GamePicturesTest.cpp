// What a child sees of the game's pages, drawn as the game draws them: the
// main menu, the category strip while it glides, the pull-down panel open over
// a puzzle, and the hand that shows the first drag. With DOTS_SCREENSHOT_DIR
// set, the frames are also written there as PNG files (docs/ holds them:
// menu.png, strip-gliding.png, panel-open.png, hand-hint.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/CategoriesPanel.h"
#include "game/GameTaskDrawer.h"
#include "game/OptionsProvider.h"
#include "game/UICategory.h"
#include "hints/DragHandHint.h"
#include "layout/StripManager.h"
#include "navigation/NavigationController.h"
#include "platform/assets/PngWriter.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "scene/GameScene.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Vector2;

constexpr int Width = 1280;
constexpr int Height = 800;

struct Rgb {
  int r, g, b;
};

// The game on a 1280 x 800 screen that draws only the frames asked for.
class GamePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.IsValid());
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetPreferences(std::make_unique<platform::MemoryPreferences>());
    t.engine().SetRenderStage(&stage);
    stage.SetDevice(&device);
    stage.SetShouldDraw([this](int) { return draw; });
    pages = GameScene::Build({});
    Application::AppOptions->SetHintMode(OptionsProvider::EnumHint::Always);
    ASSERT_TRUE(t.StepUntil([this] { return NavigationController::IsShown(pages.menu); }, 300));
    t.StepSeconds(0.5);
  }
  void TearDown() override { t.engine().SetRenderStage(nullptr); }

  void Tap(Vector2 at) {
    t.TouchDown(0, at);
    t.StepSeconds(0.1);
    t.TouchUp(0, at);
    t.Step();
  }
  void ShowCategories() {
    Tap(ui::UIRoot::ScreenPointOf(*pages.play));
    ASSERT_TRUE(t.StepUntil([this] { return NavigationController::IsShown(pages.categories); }, 300));
    t.StepSeconds(1.0);
    // A first launch may greet with a notice: closed as a parent would.
    for (int i = 0; i < 3 && !pages.categories->OpenPopUps().empty(); ++i) {
      t.PressBack();
      t.StepSeconds(0.8);
    }
  }
  void ShowPuzzle() {
    ShowCategories();
    Tap(ui::UIRoot::ScreenPointOf(pages.categories->StripManager->Items.front()->Owner()));
    ASSERT_TRUE(t.StepUntil([this] { return NavigationController::IsShown(pages.puzzle); }, 300));
  }
  // Draws a frame and keeps it (and writes it where DOTS_SCREENSHOT_DIR says).
  void Shoot(const std::string& name) {
    draw = true;
    t.Step();
    draw = false;
    pixels = device.ReadPixels();
    if (const char* folder = std::getenv("DOTS_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0') {
      std::string error;
      EXPECT_TRUE(platform::WritePng(std::string(folder) + "/" + name + ".png", Width, Height, pixels, error)) << error;
    }
  }
  // The pixel at screen point (x, y), origin bottom-left as input has it.
  Rgb At(Vector2 point) const {
    const std::size_t row = static_cast<std::size_t>(Height - 1 - static_cast<int>(point.y));
    const std::size_t i = (row * Width + static_cast<std::size_t>(point.x)) * 4;
    return {pixels.at(i), pixels.at(i + 1), pixels.at(i + 2)};
  }

  dots::testing::TestEngine t{1.0 / 60.0, Width, Height};
  ui::UIRenderStage stage;
  platform::OffscreenRenderDevice device{Width, Height};
  GameScene::Pages pages;
  std::vector<std::uint8_t> pixels;
  bool draw = false;
};

TEST_F(GamePictures, TheMenuShowsItsGreenPlayButtonOnTheMeadow) {
  Shoot("menu");
  const Rgb play = At(ui::UIRoot::ScreenPointOf(*pages.play) + Vector2(0, -95));  // below the arrow, on the green
  EXPECT_GT(play.g, play.r + 60);
  EXPECT_GT(play.g, play.b + 40);
}

TEST_F(GamePictures, TheStripIsDrawnWhileItGlides) {
  ShowCategories();
  StripManager& strip = *pages.categories->StripManager;
  const float y = ui::UIRoot::ScreenPointOf(strip.Items.front()->Owner()).y;
  // A swipe to the right past the first icon: the row follows, then springs back.
  t.TouchDown(0, {300, y});
  t.Step();
  for (int i = 1; i <= 12; ++i) {
    t.TouchMove(0, {300.0f + 30.0f * i, y});
    t.Step();
  }
  t.TouchUp(0, {660, y});
  t.Step(4);
  Shoot("strip-gliding");
  const Rgb icon = At(ui::UIRoot::ScreenPointOf(strip.Items.front()->Owner()));
  EXPECT_FALSE(icon.b > 220 && icon.g > 200 && icon.r > 180) << "an icon, not the sky behind it";
}

TEST_F(GamePictures, TheOpenPanelShowsTheCategoriesOverThePuzzle) {
  ShowPuzzle();
  CategoriesPanel& panel = *pages.puzzle->CategoriesPanel;
  Tap(ui::UIRoot::ScreenPointOf(panel.Ribbon->Owner()));
  t.StepSeconds(0.7);
  ASSERT_TRUE(panel.IsOpened);
  Shoot("panel-open");
  const Rgb sheet = At({Width * 0.5f, Height - 10.0f});
  EXPECT_GT(sheet.r, 230);
  EXPECT_GT(sheet.g, 210);
  EXPECT_LT(sheet.b, sheet.r - 15) << "the cream sheet";
  const Rgb icon = At(ui::UIRoot::ScreenPointOf(panel.StripManager->Items.at(1)->Owner()));
  EXPECT_FALSE(icon.r > 230 && icon.g > 210 && icon.b < icon.r - 15) << "an icon on the sheet";
}

TEST_F(GamePictures, TheHandShowsTheFirstDrag) {
  ShowPuzzle();
  DragHandHint& hand = *pages.puzzle->Hand;
  ASSERT_TRUE(t.StepUntil([&] { return hand.IsAnimating(); }, 60 * 6));
  t.StepSeconds(2.0);  // pressed on the first dot and on its way to the second
  Shoot("hand-hint");
  // The hand's skin, a little below and right of its fingertip.
  const Vector2 fingertip = ui::UIRoot::WorldToScreenPoint(pages.puzzle->HintHandParent->Position());
  const Rgb skin = At(fingertip + Vector2(20, -40));
  EXPECT_GT(skin.r, 220);
  EXPECT_GT(skin.g, 170);
  EXPECT_LT(skin.b, 200);
}

}  // namespace
}  // namespace dots
