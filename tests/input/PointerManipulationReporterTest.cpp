/*
 * Checks that the reporter takes its area from the clip region of a panel above it, converted to
 * screen pixels, and that it reports nothing as inside when no such region can be found. Each test
 * builds the hierarchy and steps the engine before it asks IsPointInner.
 */
#include <gtest/gtest.h>

#include "input/PointerManipulationReporter.h"
#include "platform/ui/UIPanel.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Vector3;

class PointerManipulationReporterTest : public ::testing::Test {
 protected:
  // 400 x 200 screen: the UI origin is the pixel (200, 100).
  testing::TestEngine t{1.0 / 60, 400, 200};
};

TEST_F(PointerManipulationReporterTest, AreaIsTheClipRegionWithStrictEdges) {
  platform::SceneObject* panelObject = t.CreateObject("DragDropPanel");
  panelObject->SetLocalPosition({50, 0, 0});
  auto* panel = panelObject->AddComponent<ui::UIPanel>();
  panel->clipping = ui::UIClipping::AlphaClip;
  // The panel's offset of 50 puts the region's centre at pixel (250, 100); half of 100 x 60 on
  // each side gives the bounds.
  panel->baseClipRegion = {0, 0, 100, 60};  // pixels 200..300 by 70..130
  auto* reporter = t.CreateObject("Reporter", panelObject)->AddComponent<PointerManipulationReporter>();
  t.Step();
  struct Case {
    float x, y;
    bool inside;
  };
  // The points come in pairs around the edges: 201 is inside and 200 is not, 129 is inside and 130
  // is not.
  for (const Case& c : {Case{250, 100, true}, Case{201, 71, true}, Case{299, 129, true}, Case{200, 100, false},
                        Case{300, 100, false}, Case{250, 70, false}, Case{250, 130, false}, Case{10, 10, false}}) {
    EXPECT_EQ(reporter->IsPointInner(Vector3(c.x, c.y, 0)), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(PointerManipulationReporterTest, WithoutAClippingPanelNothingIsInside) {
  auto* orphan = t.CreateObject("Orphan")->AddComponent<PointerManipulationReporter>();
  platform::SceneObject* plain = t.CreateObject("PlainPanel");
  plain->AddComponent<ui::UIPanel>();
  auto* unclipped = t.CreateObject("Reporter", plain)->AddComponent<PointerManipulationReporter>();
  // Three steps with two badly placed reporters must log 2 errors, not 6.
  t.Step(3);
  EXPECT_EQ(t.Log().Count(platform::LogLevel::Error), 2);  // once each, not per frame
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Error, "Can not find drag and drop panel."));
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Error, "must clip"));
  EXPECT_FALSE(orphan->IsPointInner(Vector3(200, 100, 0)));
  EXPECT_FALSE(unclipped->IsPointInner(Vector3(200, 100, 0)));
}

}  // namespace
}  // namespace dots
