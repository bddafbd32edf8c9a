// The game as it starts: its splash, its start page, the back key.
#include <gtest/gtest.h>

#include "game/Application.h"
#include "game/MenuPage.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/ui/UIRenderStage.h"
#include "scene/GameScene.h"
#include "shell/splash/SplashScreenPageBase.h"
#include "support/TestEngine.h"
#include "widgets/TextPopUp.h"

namespace dots {
namespace {

// Starts the real game scene on a test engine with the real assets and a render stage of its own.
class AppStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetRenderStage(&stage);
  }
  // The stage is declared after the engine and so is destroyed before it. Taking it away here
  // keeps the engine from holding a pointer to a dead stage.
  void TearDown() override { t.engine().SetRenderStage(nullptr); }

  static double Now() { return platform::Time::Current().TimeSinceStartAsDouble(); }

  testing::TestEngine t;
  ui::UIRenderStage stage;
};

TEST_F(AppStartTest, TheSplashShowsThreeAndAHalfSecondsThenFadesOverTheRunningStartPage) {
  GameScene::Options withSplash;
  withSplash.splash = true;
  MenuPage* screen = GameScene::Build(withSplash).menu;
  // The cast is unchecked and relies on Build having made an Application the current entry point,
  // so it has to come after Build.
  auto* app = static_cast<Application*>(EntryPointBase::Current.Get());
  double startedAt = -1;
  // Set before the first frame so that the start cannot be missed. The -1 stands for not started
  // yet.
  app->AppStarted = [&] { startedAt = Now(); };
  t.Step();
  // Held as a Ref, which turns false when the splash is destroyed; that is how the end of the fade
  // is noticed below.
  platform::Ref<SplashScreenPageBase> splash = static_cast<ApplicationBase*>(app)->SplashScreen;
  ASSERT_TRUE(splash);
  EXPECT_TRUE(screen->Owner().ActiveInHierarchy()) << "the start page loads under the splash";
  EXPECT_FALSE(app->IsStarted());

  ASSERT_TRUE(t.StepUntil([&] { return startedAt >= 0; }, 400));
  // The timer counts on the 20 ms fixed step: never early, at most one step late.
  EXPECT_GE(startedAt, 3.5 - 1e-6);
  // The time is counted from the engine's start. One fixed step of 0.02 s and one frame are
  // allowed on top, as the handler runs within a frame.
  EXPECT_LE(startedAt, 3.5 + 0.02 + t.FrameDelta());
  EXPECT_TRUE(app->IsStarted()) << "the start page runs as the fade begins";
  EXPECT_TRUE(splash) << "and the splash still covers it";

  const double fadeStarted = Now();
  ASSERT_TRUE(t.StepUntil([&] { return !splash; }, 60));
  // Both moments are seen at frame borders, so the measured fade may be off by up to two frames.
  EXPECT_NEAR(Now() - fadeStarted, 0.3, 2 * t.FrameDelta());
}

TEST_F(AppStartTest, TheBackKeyClosesAPopupFirstThenEndsTheAppCleanly) {
  MenuPage* screen = GameScene::Build({}).menu;
  auto* app = static_cast<Application*>(EntryPointBase::Current.Get());
  // The exit promotion would take the last back key (PromotionGameTest covers it).
  EntryPointBase::Current->ShowPromotion = false;
  EntryPointBase::Current->ShowVanteloPromo = false;
  // The back key is tested on a running app, so the start is awaited first.
  ASSERT_TRUE(t.StepUntil([&] { return app->IsStarted(); }, 200));
  platform::Ref<TextPopUpBase> popUp(screen->CreatePopUp());
  ASSERT_TRUE(popUp);
  t.StepSeconds(1.0);

  // The open popup takes this key, and the app must not see it as a request to quit.
  t.PressBack();
  t.StepSeconds(1.0);
  EXPECT_FALSE(popUp) << "closed and gone";
  EXPECT_FALSE(platform::Application::Current().QuitRequested());

  // With no popup left, the same key now reaches the start page and ends the app.
  t.PressBack();
  t.Step(2);
  EXPECT_TRUE(platform::Application::Current().QuitRequested());
  // Quitting by the back key is a normal end: exit code 0 and an Info entry in the log.
  EXPECT_EQ(platform::Application::Current().ExitCode(), 0);
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Info, "quit"));
}

}  // namespace
}  // namespace dots
