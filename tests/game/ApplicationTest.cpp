/*
 * Checks what adding the game's Application component does to shared state: the static registry in
 * EntryPointBase, the launch counter, the frame rate and the quality level. Assertions straight
 * after AddComponent show that this work is done during creation, before a frame is stepped. The
 * later tests drive focus changes and a coroutine, where the effect is tied to the next frames.
 */
#include <gtest/gtest.h>

#include "game/Application.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "resources/ResourcesLoaderDefault.h"
#include "sound/MediaPlayerBase.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

TEST(Application, FillsTheRegistryAtCreation) {
  testing::TestEngine t;
  auto* app = t.CreateObject("Entry")->AddComponent<Application>();
  EXPECT_EQ(EntryPointBase::Current.Get(), app);
  ASSERT_NE(EntryPointBase::MediaPlayer, nullptr);
  EXPECT_NE(EntryPointBase::ResourcesLoader, nullptr);
  ASSERT_NE(Application::AppOptions, nullptr);
  EXPECT_EQ(EntryPointBase::Options, Application::AppOptions);
  EXPECT_EQ(platform::Application::Current().TargetFrameRate(), 60);
  EXPECT_EQ(Application::AppOptions->LaunchCount(), 1);
}

// A loader already in the registry must survive creation, so a test can install its own first. The
// launch count rises to 2 because both components work on the same stored options.
TEST(Application, EachCreationCountsOneLaunchAndKeepsTheLoaderInPlace) {
  testing::TestEngine t;
  auto loader = std::make_shared<ResourcesLoaderDefault>();
  EntryPointBase::ResourcesLoader = loader;
  t.CreateObject("First")->AddComponent<Application>();
  t.CreateObject("Second")->AddComponent<Application>();
  EXPECT_EQ(EntryPointBase::ResourcesLoader, loader);
  EXPECT_EQ(Application::AppOptions->LaunchCount(), 2);
}

TEST(Application, SmallScreensGetOneQualityStepLess) {
  struct Case {
    int width;
    int lowered;
  };
  // 800 is the last width that is lowered and 801 the first that isn't; 320 shows that a much
  // smaller screen still loses only one step.
  for (const Case c : {Case{800, 1}, Case{801, 0}, Case{320, 1}}) {
    testing::TestEngine t(1.0 / 60, c.width, 600);
    // Read before the component exists, because creation changes it. The difference below is
    // positive when the level went down.
    const int before = platform::Application::Current().QualityLevel();
    t.CreateObject("Entry")->AddComponent<Application>();
    EXPECT_EQ(before - platform::Application::Current().QualityLevel(), c.lowered) << c.width;
  }
}

TEST(Application, TheReturnFromStoreActionRunsOnceAtTheEndOfTheFrameAfterFocusComesBack) {
  testing::TestEngine t;
  auto* app = t.CreateObject("Entry")->AddComponent<Application>();
  t.Step();
  t.engine().NotifyFocus(true);  // nothing set: nothing happens
  t.Step();

  int runs = 0;
  app->SetReturnFromStoreAction([&] { ++runs; });
  t.engine().NotifyFocus(false);
  t.Step();
  EXPECT_EQ(runs, 0);  // losing focus does nothing
  t.engine().NotifyFocus(true);
  // Still zero straight after the notification: regaining focus only schedules the action, and the
  // next step runs it.
  EXPECT_EQ(runs, 0);
  t.Step();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(app->ReturnFromStoreAction);
  // A second return of focus finds the action already cleared, so the count stays at one.
  t.engine().NotifyFocus(true);
  t.Step(3);
  EXPECT_EQ(runs, 1);
}

TEST(Application, TheNewsPictureRoutineWaitsAFrameAndCallsNothing) {
  testing::TestEngine t;
  auto* app = t.CreateObject("Entry")->AddComponent<Application>();
  t.Step();
  int calls = 0;
  app->BackgroundLoadImage("https://example.org/news.png", [&](std::shared_ptr<platform::Texture>) { ++calls; });
  t.Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(t.Log().Count(platform::LogLevel::Warning), 0);  // the routine started on a live entry object
}

}  // namespace
}  // namespace dots
