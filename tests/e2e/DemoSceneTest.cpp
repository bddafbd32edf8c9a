#include <gtest/gtest.h>

#include "platform/ui/UIRenderStage.h"
#include "scene/DemoScene.h"
#include "scene/DemoToolkit.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;

class DemoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetRenderStage(&stage);
    DemoScene::Build();
    t.Step(2);  // started and drawn once, so taps know what is on top
  }
  void Tap(platform::Vector2 at) {
    t.TouchDown(0, at);
    t.Step();
    t.TouchUp(0, at);
    t.Step();
  }

  ui::UIRenderStage stage;
  testing::TestEngine t{1.0 / 60, 1280, 800};
};

TEST_F(DemoSceneTest, AnimatesOneCurvePerSecondIntoTheLog) {
  t.StepSeconds(3.0);
  // The first curve starts at the first timer tick (1 s) and ends 0.8 s later.
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "Linear (EaseOut), every fifth frame: 0.021"));
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "QuadraticEase (EaseOut)"));
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "end 1.000"));
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
  EXPECT_EQ(t.Log().Count(LogLevel::Warning), 0);
}

TEST_F(DemoSceneTest, TappingADotSaysWhichAndTheToggleSwitchesTheBounce) {
  const auto dots = DemoToolkit::DotScreenCentres();
  Tap(dots[2]);
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "Demo: dot 3 tapped"));
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "Demo: bounce on"));  // the toggle's start-up notification
  Tap({640, 800 * 0.2f});                                    // the check box, below the dots
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "Demo: bounce off"));
  Tap({10, 10});  // the background: nothing
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace dots
