// What a parent sees of the promotions, drawn as the game draws them: the
// host app's banner, the rate prompt and the more-games page. With
// DOTS_SCREENSHOT_DIR set, the frames are also written there as PNG files
// (docs/ holds them: exit-banner.png, rate-prompt.png, more-games.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/CategoriesMenuPage.h"
#include "game/MenuPage.h"
#include "navigation/NavigationController.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/assets/PngWriter.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/CanvasElement.h"
#include "platform/ui/UIRenderStage.h"
#include "promotion/MoreGamesPage.h"
#include "scene/GameScene.h"
#include "support/TestEngine.h"

namespace dots::promotion::testing {
namespace {

constexpr int Width = 1280;
constexpr int Height = 800;

struct Rgb {
  int r, g, b;
};

// The game on a 1280 x 800 screen that draws only the frames asked for.
class PromotionPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.IsValid());
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    auto store = std::make_unique<platform::MemoryPreferences>();
    preferences = store.get();
    t.engine().SetPreferences(std::move(store));
    t.engine().SetRenderStage(&stage);
    stage.SetDevice(&device);
    stage.SetShouldDraw([this](int) { return draw; });
  }
  void TearDown() override { t.engine().SetRenderStage(nullptr); }

  void Start(int launchesBefore) {
    preferences->SetInt("LaunchCountValue", launchesBefore);
    preferences->SetString("LaunchCountType", "Int");
    pages = GameScene::Build({});
    ASSERT_TRUE(t.StepUntil([this] { return NavigationController::IsShown(pages.menu); }, 300));
    t.StepSeconds(1.0);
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
  Rgb At(float x, float y) const {
    const std::size_t row = static_cast<std::size_t>(Height - 1 - static_cast<int>(y));
    const std::size_t i = (row * Width + static_cast<std::size_t>(x)) * 4;
    return {pixels.at(i), pixels.at(i + 1), pixels.at(i + 2)};
  }

  dots::testing::TestEngine t{1.0 / 60.0, Width, Height};
  ui::UIRenderStage stage;
  platform::OffscreenRenderDevice device{Width, Height};
  platform::MemoryPreferences* preferences = nullptr;
  GameScene::Pages pages;
  std::vector<std::uint8_t> pixels;
  bool draw = false;
};

TEST_F(PromotionPictures, TheExitBannerShowsTheHostAppsPoster) {
  Start(0);
  t.PressBack();
  t.StepSeconds(1.0);
  Shoot("exit-banner");
  const Rgb poster = At(Width * 0.3f, Height * 0.55f);  // left of the owl, above the buttons
  EXPECT_GT(poster.b, poster.g + 40) << "the host app's violet";
  EXPECT_GT(poster.r, poster.g);
}

TEST_F(PromotionPictures, TheRatePromptShowsItsHeartAtTheFourthLaunch) {
  Start(3);
  // It comes when the category menu has appeared.
  EntryPointBase::NavigationController->NavitageTo(pages.categories->GetLink());
  ASSERT_TRUE(t.StepUntil([this] { return NavigationController::IsShown(pages.categories); }, 300));
  t.StepSeconds(1.0);
  Shoot("rate-prompt");
  const Rgb heart = At(Width / 2.0f, Height / 2.0f + 90.0f);
  EXPECT_GT(heart.r, 200);
  EXPECT_LT(heart.g, 140) << "red, not the yellow around it";
}

TEST_F(PromotionPictures, TheMoreGamesPageShowsTheAppIconsOnItsSky) {
  Start(0);
  auto* page = Application::Current->Owner().GetComponentInChildren<MoreGamesPage>(true);
  ASSERT_NE(page, nullptr);
  EntryPointBase::NavigationController->NavitageTo(page->GetLink());
  t.StepSeconds(2.0);
  ASSERT_NE(page->View(), nullptr);
  Shoot("more-games");
  const Rgb sky = At(Width - 8.0f, Height / 2.0f);
  EXPECT_GT(sky.b, 240);
  EXPECT_GT(sky.g, 225);
  const platform::Rect icon =
      page->View()->ItemsList->Find("Item 1")->Find("counting")->GetComponent<ui::CanvasElement>()->ScreenRect();
  const Rgb drawn = At(icon.x + icon.width / 2, icon.y + icon.height / 2);
  EXPECT_FALSE(drawn.b > 240 && drawn.g > 225 && drawn.r > 200) << "an icon, not the sky behind it";
}

}  // namespace
}  // namespace dots::promotion::testing
