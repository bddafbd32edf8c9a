/*
 * Draws the splash and loading overlays above a magenta page into memory and judges them mostly by
 * the pixels that come out. A test builds an OverlayScene, adds an overlay made from its template
 * under the UI root, and steps the engine so that a frame is rendered. It then reads the device's
 * pixels or the sizes and callbacks of the overlay's components. The scene fills a static loader
 * slot, so it has to exist before an overlay is added. The cover and screenshot tests skip when
 * the device is not valid, as they have no picture to judge then.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/assets/Texture.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/render/FrameCapture.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderDefault.h"
#include "scene/LoadingPageTemplate.h"
#include "scene/SplashScreenTemplate.h"
#include "shell/registry/EntryPointSlots.h"
#include "shell/splash/LoadingPageSplashScreen.h"
#include "shell/splash/SplashScreenPage.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Texture;

// A screen with the game's loader over `assets`, a UI root, the render stage
// drawing into a picture in memory, and a page beneath the overlays: a
// magenta panel at a depth a page might take, over a black clear colour.
struct OverlayScene {
  // An overlay has to draw above this depth, or magenta stays in the picture and Uncovered counts
  // it.
  static constexpr int PageDepth = 50;

  // Declared first, so the engine is built before the stage and the device and destroyed after
  // them.
  testing::TestEngine t;
  ui::UIRenderStage stage;
  platform::OffscreenRenderDevice device;
  SceneObject* uiRoot = nullptr;

  OverlayScene(int width, int height, const std::filesystem::path& assets = DOTS_ASSETS_DIR)
      : t(1.0 / 60.0, width, height), device(width, height) {
    t.engine().GetResources().SetRoot(assets);
    // The slot is static and outlives the scene, so each scene puts in a loader of its own instead
    // of using one left there by an earlier test.
    EntryPointSlots::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
    t.engine().SetRenderStage(&stage);
    stage.SetDevice(&device);
    // Gives pixels that nobody draws a known colour, which Uncovered looks for.
    stage.SetClearColor(Color::Black());
    uiRoot = t.CreateObject("UI Root");
    uiRoot->AddComponent<ui::UIRoot>();

    SceneObject* page = t.CreateObject("Page", uiRoot);
    page->AddComponent<ui::UIPanel>()->depth = PageDepth;
    auto* fill = t.CreateObject("Fill", page)->AddComponent<ui::UITexture>();
    // One pixel is enough, since SetDimensions stretches it over the whole screen. The colour has
    // to stay in step with the 255, 0, 255 that Uncovered compares with.
    fill->mainTexture = Texture::Create("magenta", 1, 1);
    fill->mainTexture->SetPixel(0, 0, Color(1.0f, 0.0f, 1.0f));
    fill->SetDimensions(width, height);
  }
  // The engine outlives the stage, so it has to let go of the pointer before the stage is
  // destroyed.
  ~OverlayScene() { t.engine().SetRenderStage(nullptr); }

  SceneObject* Add(const platform::Template& overlay) { return SceneObjectExtendetMethods::AddChild(uiRoot, overlay); }

  // Pixels where the page or nothing at all shows through.
  int Uncovered() {
    // Colours are compared exactly and alpha is ignored, so a page pixel dimmed to 128, 0, 128
    // counts as covered, while pure black inside an overlay's own picture counts as uncovered. An
    // empty buffer gives 0, the same answer as full cover, so a zero means something only with a
    // valid device.
    const std::vector<std::uint8_t> rgba = device.ReadPixels();
    int uncovered = 0;
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
      const bool black = rgba[at] == 0 && rgba[at + 1] == 0 && rgba[at + 2] == 0;
      const bool magenta = rgba[at] == 255 && rgba[at + 1] == 0 && rgba[at + 2] == 255;
      if (black || magenta) ++uncovered;
    }
    return uncovered;
  }
};

struct Screen {
  int width;
  int height;
};

class OverlayCover : public ::testing::TestWithParam<Screen> {};

// Both overlays hide the page at any screen shape, and keep their picture's shape.
TEST_P(OverlayCover, BothOverlaysCoverThePageAndKeepTheirAspect) {
  const Screen screen = GetParam();
  OverlayScene scene(screen.width, screen.height);
  if (!scene.device.IsValid()) GTEST_SKIP() << "SDL could not make an offscreen picture here";

  SceneObject* splash = scene.Add(SplashScreenTemplate::Make());
  ASSERT_TRUE(splash->ActiveSelf());
  scene.t.Step();
  EXPECT_EQ(scene.Uncovered(), 0);
  const auto* page = splash->GetComponent<SplashScreenPage>();
  ASSERT_NE(page, nullptr);
  const ui::UITexture* background = page->Background.Get();
  ASSERT_NE(background, nullptr);
  // The picture may reach past the screen on one axis but not fall short on either. At 1080x2400
  // it must be at least 2400 high, and its 1.6 shape then makes it about 3840 wide.
  EXPECT_GE(background->width, screen.width);
  EXPECT_GE(background->height, screen.height);
  // Sizes may be rounded to whole units: at 600 high, one unit of width moves the ratio by about
  // 0.0017, which the tolerance still allows.
  EXPECT_NEAR(static_cast<double>(background->width) / background->height, 1920.0 / 1200.0, 0.002);

  // With the splash left in place, the counts below would say nothing about the loading page.
  platform::Object::Destroy(splash);
  SceneObject* loading = scene.Add(LoadingPageTemplate::Make());
  EXPECT_FALSE(loading->ActiveSelf());  // shown by the navigation controller
  scene.t.Step();
  // Shows that the splash is gone and the inactive loading page draws nothing, so the zero below
  // is the loading page's own work. At 800x600 more than 240000 pixels must show through.
  EXPECT_GT(scene.Uncovered(), screen.width * screen.height / 2);
  loading->SetActive(true);
  scene.t.Step();
  EXPECT_EQ(scene.Uncovered(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlayCover,
                         ::testing::Values(Screen{1920, 1200}, Screen{2400, 1080}, Screen{1080, 2400},
                                           Screen{800, 600}),
                         [](const auto& test) {
                           // Test names may hold only letters, digits and underscores, hence a
                           // plain "x", as in 800x600.
                           return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
                         });

TEST(LoadingPageTemplate, ReportsItsFirstRenderThroughTheRenderStage) {
  OverlayScene scene(960, 600);
  SceneObject* loading = scene.Add(LoadingPageTemplate::Make());
  // On the cover's own object: the renders it waits for are that object's.
  auto* page = loading->GetComponent<LoadingPageSplashScreen>();
  ASSERT_NE(page, nullptr);
  std::vector<int> fired;
  // Keeps the frame number of every call, so a repeated report shows up as a second entry.
  page->OnRenderFirstly = [&] { fired.push_back(scene.t.engine().GetTime().FrameCount()); };
  scene.t.Step(3);
  EXPECT_TRUE(fired.empty());
  loading->SetActive(true);
  // Read after activation and before the next step, so it is the base from which the delay is
  // counted.
  const int shown = scene.t.engine().GetTime().FrameCount();
  scene.t.Step(10);
  // Comparing the whole list checks both the frame and that the report came once: with shown at 3,
  // the list must be exactly 5, though ten frames were run.
  EXPECT_EQ(fired, std::vector<int>{shown + 2});
}

// A broken install must not leave a page load waiting for a loading page that never draws.
TEST(LoadingPageTemplate, WithoutItsPicturesItStillCoversAndReports) {
  testing::TempFolder empty;
  OverlayScene scene(800, 600, empty.Path());
  if (!scene.device.IsValid()) GTEST_SKIP() << "SDL could not make an offscreen picture here";
  SceneObject* loading = scene.Add(LoadingPageTemplate::Make());
  // No step has run yet, so the missing picture must be logged while the template is made or
  // added.
  EXPECT_TRUE(scene.t.HasLog(platform::LogLevel::Error, LoadingPageTemplate::BackgroundPath));
  auto* page = loading->GetComponent<LoadingPageSplashScreen>();
  ASSERT_NE(page, nullptr);
  bool fired = false;
  page->OnRenderFirstly = [&] { fired = true; };
  loading->SetActive(true);
  scene.t.Step(2);
  EXPECT_TRUE(fired);
  // The cover must still paint every pixel in some colour other than pure black or the page's
  // magenta.
  EXPECT_EQ(scene.Uncovered(), 0);
}

TEST(SplashScreenTemplate, AHostsCaptionIsDrawnInItsShapeNearTheBottom) {
  OverlayScene scene(1920, 1200);
  // Static, so it is set before the splash that shows it is made. Its 400 by 50 pixels give the
  // ratio of 8 expected below.
  SplashScreenPageBase::LoadingTextValue = Texture::Create("caption", 400, 50);
  SceneObject* splash = scene.Add(SplashScreenTemplate::Make());
  scene.t.Step();
  const ui::UITexture* caption = splash->GetComponent<SplashScreenPage>()->LoadingTexture.Get();
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->IsVisible());
  EXPECT_EQ(caption->mainTexture, SplashScreenPageBase::LoadingTextValue);
  EXPECT_NEAR(static_cast<double>(caption->width) / caption->height, 8.0, 0.1);
  const auto corners = caption->WorldCorners();  // UI units from the screen's middle, y up
  // The screen is 1200 high, so its bottom edge lies at -600. The two bounds keep the caption on
  // the screen and within its lowest 200 units.
  EXPECT_GT(corners[0].y, -600.0f);
  EXPECT_LT(corners[1].y, -400.0f);
}

// The splash as the game draws it, written through the capture path the game's
// --screenshot uses; DOTS_SPLASH_SHOT names the file to keep (docs/splash.png).
TEST(SplashScreenTemplate, ScreenshotThroughTheGamesCapture) {
  testing::TempFolder folder;
  const char* keep = std::getenv("DOTS_SPLASH_SHOT");
  // An empty variable counts as unset, and the picture then goes to the temporary folder.
  const std::string path = keep != nullptr && *keep != '\0' ? std::string(keep) : (folder / "splash.png").string();
  OverlayScene scene(1920, 1200);
  if (!scene.device.IsValid()) GTEST_SKIP() << "SDL could not make an offscreen picture here";
  scene.Add(SplashScreenTemplate::Make());
  scene.t.Step();

  platform::FrameCapture capture(platform::FrameCapture::Options{path, {}, 1});
  // The picture is requested before Capture is handed the device, and the step above has already
  // drawn the splash into it.
  capture.RequestFinal();
  capture.Capture(scene.t.engine().GetTime().FrameCount(), scene.device);
  ASSERT_FALSE(capture.WriteFailed());
  EXPECT_TRUE(scene.t.HasLog(platform::LogLevel::Info, "Screenshot: " + path));

  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  auto shot = Texture::Create("shot", 0, 0);
  ASSERT_TRUE(shot->LoadImage(bytes));
  ASSERT_EQ(shot->Width(), 1920);
  ASSERT_EQ(shot->Height(), 1200);
  // Nothing was stepped since the capture, so the device still holds the same frame and the file
  // must match it byte for byte.
  const std::vector<std::uint8_t> drawn = scene.device.ReadPixels();
  const std::span<const std::uint8_t> written = shot->Pixels();
  // Has to stop the test on a mismatch, because std::equal below takes no end for the second range
  // and would read past a shorter one.
  ASSERT_EQ(written.size(), drawn.size());
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), written.begin()));
}

}  // namespace
}  // namespace dots
