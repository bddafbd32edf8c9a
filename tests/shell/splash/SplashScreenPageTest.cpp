#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"
#include "shell/splash/SplashScreenPage.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Texture;
using testing::TestEngine;

// Remembers what was given back to it.
class RecordingLoader final : public ResourcesLoaderBase {
 public:
  using ResourcesLoaderBase::Load;
  using ResourcesLoaderBase::Unload;

  std::vector<const platform::Object*> unloaded;

  std::shared_ptr<platform::Asset> Load(platform::AssetKind, std::string_view) override { return nullptr; }
  void Unload(platform::Object* asset) override { unloaded.push_back(asset); }
  std::vector<std::shared_ptr<platform::Sprite>> ExtractSprites(std::string_view,
                                                                const std::shared_ptr<Texture>&) override {
    return {};
  }
  void SetNavigationController(NavigationControllerBase*) override {}
};

// A splash as the template lays it out (panel and page on one object, the
// picture below), on frames of exactly one fixed step: frame n is step n.
class SplashScreenPageTest : public ::testing::Test {
 protected:
  TestEngine t{0.02};
  std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();
  std::shared_ptr<Texture> picture = Texture::Create("splash", 8, 5);
  Ref<SceneObject> object;
  Ref<ui::UIPanel> panel;
  Ref<ui::UITexture> background;
  SplashScreenPage* page = nullptr;

  int startHideFrame = -1;
  int finishHideFrame = -1;
  // The panel's alpha when the start page is run.
  float alphaAtStartHide = -1;
  // Each AnimationTick value with the panel's alpha seen right after it.
  std::vector<std::pair<float, float>> ticks;

  void SetUp() override {
    EntryPointSlots::ResourcesLoader = loader;
    SceneObject* root = t.CreateObject("SplashScreen");
    root->SetActive(false);
    object = root;
    panel = root->AddComponent<ui::UIPanel>();
    background = t.CreateObject("Background", root)->AddComponent<ui::UITexture>();
    background->mainTexture = picture;
    page = root->AddComponent<SplashScreenPage>();
    page->Background = background.Get();
    root->SetActive(true);

    page->StartHideEvent.Add([this] {
      startHideFrame = Frame();
      alphaAtStartHide = panel->alpha;
    });
    page->FinishHideEvent.Add([this] { finishHideFrame = Frame(); });
    page->AnimationTick.Add([this](float value) { ticks.emplace_back(value, panel->alpha); });
  }

  int Frame() { return t.engine().GetTime().FrameCount(); }
  void StepUntilGone() {
    t.StepUntil([this] { return !object; }, 1000);
  }
};

struct ShowCase {
  const char* name;
  float timeToShow;  // negative: StartHide() with the default
  int steps;         // the fixed steps that make the time shown
};

class SplashShowTime : public SplashScreenPageTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(SplashShowTime, HidesAfterTheTimeShownAndIsGoneAfterTheFade) {
  const ShowCase& c = GetParam();
  t.Step(3);
  const int begun = Frame();
  if (c.timeToShow < 0) {
    page->StartHide();
  } else {
    page->StartHide(c.timeToShow);
    EXPECT_FLOAT_EQ(page->TimeToShowSeconds, c.timeToShow);
  }
  StepUntilGone();
  ASSERT_FALSE(object);

  // Never early, at most one fixed step late.
  EXPECT_GE(startHideFrame - begun, c.steps);
  EXPECT_LE(startHideFrame - begun, c.steps + 1);
  EXPECT_EQ(alphaAtStartHide, 1.0f);  // the start page runs while the splash still covers it
  // 0.3 s of fade (15 frames); the storyboard reports in the frame after its last value.
  EXPECT_GE(finishHideFrame - startHideFrame, 15);
  EXPECT_LE(finishHideFrame - startHideFrame, 17);
  // Gone in the frame the fade ended, its picture given back.
  EXPECT_EQ(Frame(), finishHideFrame);
  EXPECT_EQ(loader->unloaded, std::vector<const platform::Object*>{picture.get()});
}

INSTANTIATE_TEST_SUITE_P(Splash, SplashShowTime,
                         ::testing::Values(ShowCase{"Defaults", -1.0f, 175}, ShowCase{"TwoSeconds", 2.0f, 100}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SplashScreenPageTest, TheFadeFallsFromOneToZeroOnThePanel) {
  page->StartHide(0.1f);
  StepUntilGone();
  ASSERT_GE(ticks.size(), 10u);
  EXPECT_GT(ticks.front().first, 0.9f);
  EXPECT_LT(ticks.front().first, 1.0f);
  EXPECT_EQ(ticks.back().first, 0.0f);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].second, ticks[i].first) << "tick " << i;
    if (i > 0) {
      EXPECT_LT(ticks[i].first, ticks[i - 1].first) << "tick " << i;
    }
  }
}

TEST_F(SplashScreenPageTest, ALongerDissolutionFadesLonger) {
  page->TimeToDissolutionSeconds = 1.0f;
  page->StartHide(0.0f);
  StepUntilGone();
  EXPECT_GE(finishHideFrame - startHideFrame, 50);
  EXPECT_LE(finishHideFrame - startHideFrame, 52);
}

TEST_F(SplashScreenPageTest, WithoutALoaderTheSplashStillGoes) {
  EntryPointSlots::ResourcesLoader.reset();
  page->StartHide(0.0f);
  StepUntilGone();
  EXPECT_FALSE(object);
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Warning, "no resource loader"));
}

TEST(SplashLoadingCaption, AHostsCaptionIsShownAndForgottenWithTheEngine) {
  {
    TestEngine t;
    SplashScreenPageBase::LoadingTextValue = Texture::Create("caption", 4, 1);
    SceneObject* root = t.CreateObject("SplashScreen");
    auto* caption = t.CreateObject("LoadingTexture", root)->AddComponent<ui::UITexture>();
    auto* page = root->AddComponent<SplashScreenPage>();
    page->LoadingTexture = caption;
    EXPECT_EQ(caption->mainTexture, nullptr);  // shown before the first frame, not at creation
    t.Step();
    EXPECT_EQ(caption->mainTexture, SplashScreenPageBase::LoadingTextValue);
  }
  EXPECT_EQ(SplashScreenPageBase::LoadingTextValue, nullptr);
}

}  // namespace
}  // namespace dots
