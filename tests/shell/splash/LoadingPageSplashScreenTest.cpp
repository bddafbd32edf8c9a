#include <gtest/gtest.h>

#include <vector>

#include "platform/core/EngineCore.h"
#include "platform/core/Ref.h"
#include "platform/core/RenderStage.h"
#include "platform/core/SceneObject.h"
#include "shell/splash/LoadingPageSplashScreen.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::SceneObject;
using testing::TestEngine;

// Stands for the cameras: each frame, every camera that sees the page
// reports it, as a renderer reports what it drew.
class Cameras final : public platform::RenderStage {
 public:
  int count = 1;
  platform::Ref<SceneObject> page;

  void Render(platform::EngineCore& engine) override {
    SceneObject* object = page.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) return;
    for (int i = 0; i < count; ++i) engine.ReportRendered(*object);
  }
};

class LoadingPageTest : public ::testing::Test {
 protected:
  TestEngine t;
  Cameras cameras;
  SceneObject* object = t.CreateObject("LoadingPage");
  LoadingPageSplashScreen* page = nullptr;
  std::vector<int> firedFrames;

  void SetUp() override {
    object->SetActive(false);
    page = object->AddComponent<LoadingPageSplashScreen>();
    page->OnRenderFirstly = [this] { firedFrames.push_back(Frame()); };
    cameras.page = object;
    t.engine().SetRenderStage(&cameras);
  }
  void TearDown() override { t.engine().SetRenderStage(nullptr); }

  int Frame() { return t.engine().GetTime().FrameCount(); }
  // Activates the page between frames and returns the frame before the next one.
  int Activate() {
    object->SetActive(true);
    return Frame();
  }
};

class LoadingPageCameras : public LoadingPageTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoadingPageCameras, FiresOnceInTheSecondFrameOfEveryActivation) {
  cameras.count = GetParam();
  t.Step(2);
  const int first = Activate();
  t.Step(30);
  EXPECT_EQ(firedFrames, std::vector<int>{first + 2});

  object->SetActive(false);
  t.Step(5);
  const int second = Activate();
  t.Step(30);
  EXPECT_EQ(firedFrames, (std::vector<int>{first + 2, second + 2}));
}

INSTANTIATE_TEST_SUITE_P(LoadingPage, LoadingPageCameras, ::testing::Values(1, 3));

TEST_F(LoadingPageTest, WaitsForTheFirstRender) {
  cameras.count = 0;  // active, but nothing draws it yet
  Activate();
  t.Step(20);
  EXPECT_TRUE(firedFrames.empty());
  cameras.count = 1;
  const int drawable = Frame();
  t.Step(5);
  EXPECT_EQ(firedFrames, std::vector<int>{drawable + 2});
}

TEST_F(LoadingPageTest, DeactivatedBeforeAnyRenderNeverFires) {
  cameras.count = 0;
  Activate();
  t.Step(3);  // updated, never drawn
  object->SetActive(false);
  cameras.count = 1;
  t.Step(20);
  EXPECT_TRUE(firedFrames.empty());

  const int again = Activate();
  t.Step(5);
  EXPECT_EQ(firedFrames, std::vector<int>{again + 2});
}

TEST_F(LoadingPageTest, ARenderOfAnEarlierActivationDoesNotCount) {
  Activate();
  t.Step();  // drawn once; deactivated before the frame that would report it
  object->SetActive(false);
  t.Step(5);
  EXPECT_TRUE(firedFrames.empty());

  const int again = Activate();
  t.Step();
  EXPECT_TRUE(firedFrames.empty());  // not drawn yet in this activation
  t.Step();
  EXPECT_EQ(firedFrames, std::vector<int>{again + 2});
}

TEST_F(LoadingPageTest, AnActionThatShowsThePageAgainRearmsIt) {
  int calls = 0;
  page->OnRenderFirstly = [&] {
    firedFrames.push_back(Frame());
    // As a navigation controller does when one load follows another at once.
    if (++calls == 1) {
      object->SetActive(false);
      object->SetActive(true);
    }
  };
  const int first = Activate();
  t.Step(10);
  // Shown again during that frame's Update, it is drawn in the same frame.
  EXPECT_EQ(firedFrames, (std::vector<int>{first + 2, first + 3}));
}

}  // namespace
}  // namespace dots
