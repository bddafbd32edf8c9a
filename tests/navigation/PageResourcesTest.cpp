/*
 * Checks that a page's background picture is loaded on entry and given back on exit, by counting
 * the live textures around navigations to page B and back. PictureOnB puts the picture and its
 * settings on B before B first wakes, and NavigationScene then moves between the pages. Counts are
 * compared with a baseline taken after start-up, because the scene's own textures are alive too.
 */
#include <gtest/gtest.h>

#include "navigation/NavigationScene.h"
#include "platform/assets/ResourceStore.h"
#include "resources/ResourcesLoaderSettingsUi.h"

namespace dots::navigation::testing {
namespace {

// Page B shows a background picture that its resource settings load on entry
// and give back on exit, driven by navigation (LoadOnEnable, UnloadOnDisable
// false), or by the settings' own enable and disable.
struct PictureOnB {
  // Both pointers belong to objects under page B, so they are valid only as long as the scene and
  // that page exist.
  ui::UITexture* background = nullptr;
  ResourcesLoaderSettingsUi* settings = nullptr;

  PictureOnB(NavigationScene& scene, bool byNavigation, bool unloadWhenCompleted = false) {
    platform::SceneObject& page = scene.b->Owner();
    background = scene.t.CreateObject("Background", &page)->AddComponent<ui::UITexture>();
    background->SetDimensions(1920, 1200);
    // Added while the page is switched off; the page finds it when it first wakes.
    settings = page.AddComponent<ResourcesLoaderSettingsUi>();
    // The two flags are the reverse of byNavigation, so exactly one side drives the picture. With
    // both at work it could be loaded or released twice for one visit.
    settings->LoadOnEnable = !byNavigation;
    settings->UnloadOnDisable = !byNavigation;
    settings->UnloadOnNavigateFromCompleted = unloadWhenCompleted;
    AssetToLoad picture;
    picture.Path = "Images/Backgrounds/sea_bg_1920x1200.png";
    // The settings write the loaded texture into this widget and empty it again on release, which
    // is why the tests watch its mainTexture.
    picture.ObjectsToLoading.push_back(ObjectToAttach{background, {}, {}, {}, nullptr});
    settings->ImagesToLoad.push_back(picture);
  }
};

std::size_t LiveTextures() { return platform::ResourceStore::Current().LiveTextures().count; }

TEST(PageResources, ArriveWithThePageAndLeaveWithIt) {
  for (const bool byNavigation : {true, false}) {
    SCOPED_TRACE(byNavigation ? "loaded and released by navigation" : "by the settings' enable and disable");
    NavigationScene scene;
    PictureOnB b(scene, byNavigation);
    scene.Start();
    // B has not been entered yet, so its picture is not in this number.
    const std::size_t before = LiveTextures();
    const std::size_t bytesBefore = platform::ResourceStore::Current().LiveTextures().bytes;

    scene.controller().NavitageTo(scene.b);
    // No frame has been stepped since the request: the picture is loaded inside the call, before B
    // moves into view.
    EXPECT_NE(b.background->mainTexture, nullptr) << "filled when the page is entered";
    EXPECT_EQ(LiveTextures(), before + 1) << "loaded once";
    scene.StepSlide();
    // Counted again after the slide, since a second load by a later hook would only show up here.
    EXPECT_EQ(LiveTextures(), before + 1);

    scene.controller().GoBack();
    scene.StepSlide();
    EXPECT_EQ(b.background->mainTexture, nullptr);
    EXPECT_EQ(LiveTextures(), before);
    // The bytes are compared as well, because an equal count could hide one texture exchanged for
    // a larger one.
    EXPECT_EQ(platform::ResourceStore::Current().LiveTextures().bytes, bytesBefore);

    // Ten round trips leave nothing behind.
    for (int trip = 0; trip < 10; ++trip) {
      scene.controller().NavitageTo(scene.b);
      scene.StepSlide();
      scene.controller().GoBack();
      scene.StepSlide();
    }
    // A single leaked texture per trip would make this before + 10.
    EXPECT_EQ(LiveTextures(), before);
    EXPECT_EQ(platform::ResourceStore::Current().LiveTextures().bytes, bytesBefore);
  }
}

TEST(PageResources, KeptUntilTheExitHasCompletedWhenTheSettingsSaySo) {
  NavigationScene scene;
  PictureOnB b(scene, /*byNavigation=*/true, /*unloadWhenCompleted=*/true);
  scene.Start();
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  scene.controller().GoBack();
  // About 0.05 s into the 0.3 s slide B has been told that it is leaving, but its exit has not
  // completed.
  scene.t.Step(3);
  EXPECT_NE(b.background->mainTexture, nullptr) << "still shown while it slides out";
  scene.StepSlide();
  EXPECT_EQ(b.background->mainTexture, nullptr);
}

TEST(PageResources, AMissingPictureIsReportedAndThePageStillShows) {
  NavigationScene scene;
  PictureOnB b(scene, /*byNavigation=*/true);
  // The path can still be changed here because the settings read it only when B is entered.
  b.settings->ImagesToLoad[0].Path = "Images/Backgrounds/nowhere.png";
  scene.Start();
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  EXPECT_TRUE(scene.t.HasLog(platform::LogLevel::Warning, "The picture \"Images/Backgrounds/nowhere.png\" of \"B\" is missing"));
  // The load failure does not stop the transition: B becomes the active page and the widget just
  // stays empty.
  EXPECT_EQ(scene.controller().ActivPage(), scene.b);
  EXPECT_EQ(b.background->mainTexture, nullptr);
}

}  // namespace
}  // namespace dots::navigation::testing
