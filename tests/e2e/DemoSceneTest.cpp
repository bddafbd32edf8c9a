#include <gtest/gtest.h>

#include "scene/DemoScene.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

TEST(DemoScene, AnimatesOneCurvePerSecondIntoTheLog) {
  testing::TestEngine t;
  DemoScene::Build();
  t.StepSeconds(3.0);
  // The first curve starts at the first timer tick (1 s) and ends 0.8 s later.
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Info, "Linear (EaseOut), every fifth frame: 0.021"));
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Info, "QuadraticEase (EaseOut)"));
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Info, "end 1.000"));
  EXPECT_EQ(t.Log().Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace dots
