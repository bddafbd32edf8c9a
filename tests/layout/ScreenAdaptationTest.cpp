/*
 * Checks the parts that fit a layout to the screen: pushing widgets out of notches, simulating a
 * safe area, scaling pictures, blending positions by aspect ratio and reporting a turned screen.
 * The pure calculations are called directly with numbers. The components are placed in a
 * TestEngine whose screen has a chosen size, configured, and then run by a step, by activation or
 * by a direct call. Several tests resize the screen afterwards to show that the result follows the
 * current size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "layout/NotchLayoutUi.h"
#include "layout/OrientationManager.h"
#include "layout/ScreenCases.h"
#include "layout/Scaler.h"
#include "layout/ScreenRatioManager.h"
#include "layout/SimulatedSafeArea.h"
#include "layout/Stretch.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Rect;
using platform::ScreenOrientation;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// The two corners and the expected move are in the same pixel space as the safe area, with y
// growing upwards.
struct PushCase {
  const char* what;
  Vector2 bottomLeft, topRight;
  Vector2 move;
};

TEST(NotchLayoutUi, PushesARectangleBackInsideTheSafeArea) {
  const Rect safe{100, 50, 800, 400};  // x 100..900, y 50..450
  // The offset of 5 is added only when an edge crosses the safe area. A rectangle exactly on the
  // edges stays put, while one starting at 40 moves by 100 - 40 + 5 = 65.
  const PushCase cases[] = {
      {"inside", {200, 100}, {300, 200}, {0, 0}},
      {"on the edges", {100, 50}, {900, 450}, {0, 0}},
      {"under the left notch", {40, 100}, {140, 200}, {60 + 5, 0}},
      {"under the right notch", {850, 100}, {950, 200}, {-(50 + 5), 0}},
      {"under the top notch", {200, 420}, {300, 480}, {0, -(30 + 5)}},
      {"on the home bar", {200, 20}, {300, 120}, {0, 30 + 5}},
      {"in the corner", {20, 430}, {120, 500}, {80 + 5, -(50 + 5)}},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NotchLayoutUi::PushInside(c.bottomLeft, c.topRight, safe, 5), c.move);
  }
}

// A widget that sits under the left notch, below a parent scaled by 2, so that screen pixels and
// local units differ. The engine owns the objects; the raw pointers are valid only as long as t
// lives.
struct NotchScene {
  explicit NotchScene(bool withCamera = true) {
    SceneObject* root = t.CreateObject("UI Root");
    root->AddComponent<ui::UIRoot>();
    if (withCamera) root->AddComponent<ui::UICamera>();
    parent = t.CreateObject("Scaled", root);
    parent->SetLocalScale({2, 2, 1});
    parent->AddComponent<ui::UIPanel>();
    widget = t.CreateObject("Button", parent)->AddComponent<ui::UIWidget>();
    widget->SetDimensions(50, 50);  // 100 x 100 on screen
    // The left edge at 10 px from the screen's left.
    widget->Owner().SetLocalPosition({(-960 + 60) / 2.0f, 0, 0});
    // Insets of 132 on the left and on the right, hence the width of 1920 - 264.
    t.engine().GetScreen().SetSafeArea({132, 0, 1920 - 264, 1200});
  }
  // Returns the component so that a test can still change it before the first step makes it act.
  NotchLayoutUi* Add(float offset) {
    auto* notch = widget->Owner().AddComponent<NotchLayoutUi>();
    notch->Widget = widget;
    notch->Offset = offset;
    return notch;
  }
  // Measured from the world corners, so every scale above the widget is included.
  float ScreenLeft() const { return ui::UIRoot::WorldToScreenPoint(widget->WorldCorners()[0]).x; }

  testing::TestEngine t;
  SceneObject* parent = nullptr;
  ui::UIWidget* widget = nullptr;
};

TEST(NotchLayoutUi, MovesByScreenPixelsUnderAScaledParent) {
  NotchScene scene;
  // Local x is (-960 + 60) / 2 = -450, doubled by the parent to -900 from the centre at 960. The
  // widget's centre is then at pixel 60 and its left edge at 60 - 50 = 10.
  ASSERT_FLOAT_EQ(scene.ScreenLeft(), 10);
  scene.Add(6);
  scene.t.Step();
  // The move is 128 pixels, which is only 64 local units under the parent's scale of 2.
  EXPECT_FLOAT_EQ(scene.ScreenLeft(), 132 + 6);
}

TEST(NotchLayoutUi, AScaledWidgetMovesByScreenPixelsToo) {
  NotchScene scene;
  // Now 150 pixels wide around pixel 60, the widget starts at -15 and needs 147 pixels. Its own
  // scale must not enter the conversion to local units, since only the parent's scale affects its
  // position.
  scene.widget->Owner().SetLocalScale({1.5f, 1.5f, 1});
  scene.Add(0);
  scene.t.Step();
  EXPECT_NEAR(scene.ScreenLeft(), 132, 1e-3f);
}

TEST(NotchLayoutUi, DoesNothingWithoutCameraWidgetOrWhenDisabled) {
  {
    NotchScene scene(/*withCamera=*/false);
    scene.Add(0);
    scene.t.Step();
    EXPECT_FLOAT_EQ(scene.ScreenLeft(), 10);
  }
  {
    NotchScene scene;
    scene.Add(0)->Widget = nullptr;
    scene.t.Step();
    EXPECT_FLOAT_EQ(scene.ScreenLeft(), 10);
  }
  {
    NotchScene scene;
    NotchLayoutUi* notch = scene.Add(0);
    notch->SetEnabled(false);
    scene.t.Step();
    // A direct call must respect the disabled state too, not just the engine's step.
    notch->UpdatePosition();
    EXPECT_FLOAT_EQ(scene.ScreenLeft(), 10);
  }
}

TEST(SimulatedSafeArea, KeepsItsInsetsAsTheScreenResizes) {
  testing::TestEngine t(1.0 / 60.0, 2340, 1080);
  auto* safe = t.CreateObject("Safe Area")->AddComponent<SimulatedSafeArea>();
  safe->Left = 132;
  safe->Bottom = 63;
  safe->Apply();
  // Apply() works at once, without a step. Top and Right were not set and take nothing off.
  EXPECT_EQ(t.engine().GetScreen().SafeArea(), Rect(132, 63, 2340 - 132, 1080 - 63));
  t.Step();
  t.engine().GetScreen().SetSize(1280, 800);
  t.Step();
  // No Apply() here: the step alone must bring the area up to date with the new size.
  EXPECT_EQ(t.engine().GetScreen().SafeArea(), Rect(132, 63, 1280 - 132, 800 - 63));
  safe->Right = 5000;  // more than the screen: an empty area, never a negative one
  safe->Apply();
  EXPECT_EQ(t.engine().GetScreen().SafeArea().width, 0);
}

TEST(Stretch, FitsAndCovers) {
  // The ratios are 500/1000 = 0.5 and 500/500 = 1; fitting takes the smaller, covering the larger.
  EXPECT_FLOAT_EQ(Stretch::FindScaleCoefficientUniform({500, 500}, {1000, 500}), 0.5f);
  EXPECT_FLOAT_EQ(Stretch::FindScaleCoefficientUniformToFill({500, 500}, {1000, 500}), 1.0f);
}

TEST(Stretch, ReadsTheScreenWhenAsked) {
  testing::TestEngine t(1.0 / 60.0, 1920, 1200);
  EXPECT_FLOAT_EQ(Stretch::FindLayoutScaleCoefficient({960, 600}), 2.0f);
  t.engine().GetScreen().SetSize(1200, 1920);  // turned upright
  EXPECT_EQ(Stretch::ScreenSize(), Vector2(1200, 1920));
  // 1200/960 = 1.25 and 1920/600 = 3.2; the smaller one wins, so the whole layout fits.
  EXPECT_FLOAT_EQ(Stretch::FindLayoutScaleCoefficient({960, 600}), 1.25f);
}

TEST(Stretch, APictureWithoutAnAreaKeepsItsScale) {
  testing::TestEngine t;
  // A zero or negative source size gives no usable ratio, so the scale falls back to 1 and a
  // warning is logged.
  EXPECT_FLOAT_EQ(Stretch::FindScaleCoefficientUniform({500, 500}, {0, 500}), 1.0f);
  EXPECT_FLOAT_EQ(Stretch::FindScaleCoefficientUniformToFill({500, 500}, {100, -1}), 1.0f);
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Warning, "Stretch: cannot fit"));
}

TEST(Scaler, ScalesItsObjectToTheContainersView) {
  testing::TestEngine t(1.0 / 60.0, 1920, 1200);
  SceneObject* root = t.CreateObject("UI Root");
  root->AddComponent<ui::UIRoot>();
  auto* panel = t.CreateObject("View", root)->AddComponent<ui::UIPanel>();
  panel->clipping = ui::UIClipping::SoftClip;
  panel->baseClipRegion = {0, 0, 800, 600};
  auto* scaler = t.CreateObject("Background", &panel->Owner())->AddComponent<Scaler>();
  scaler->Container = panel;
  scaler->SourceSize = {400, 400};
  t.Step();
  // 800/400 = 2 and 600/400 = 1.5; without IsUniform the larger one is used.
  EXPECT_EQ(scaler->ScaledSize(), Vector3(2, 2, 2));  // covers the 800 x 600 view
  scaler->IsUniform = true;
  scaler->Scale();
  EXPECT_EQ(scaler->ScaledSize(), Vector3(1.5f, 1.5f, 1.5f));  // fits inside it
}

TEST(Scaler, SmartScalerKeepsTheArtsDensityWhenOnlyDecorationOverflows) {
  testing::TestEngine t(1.0 / 60.0, 1920, 1200);
  // Picture larger than the screen both ways, work area within it: kept at the art's density (1).
  EXPECT_FLOAT_EQ(Scaler::GetSmartScaleCoefficient(true, true, {1920, 1200}, {2400, 1400}, {1800, 1100}), 1.0f);
  // A work area wider than the screen: fitted as a plain scaler would.
  EXPECT_FLOAT_EQ(Scaler::GetSmartScaleCoefficient(true, true, {1920, 1200}, {2400, 1400}, {2000, 1100}), 0.8f);
  // With the first flag off, the work area is ignored and the plain fit applies: the smaller of
  // 1920/2400 = 0.8 and 1200/1400 = 0.857.
  EXPECT_FLOAT_EQ(Scaler::GetSmartScaleCoefficient(false, true, {1920, 1200}, {2400, 1400}, {1800, 1100}), 0.8f);
}

TEST(ScreenRatioManager, BlendsBetweenTheDefaultAndTheWidestPlaces) {
  struct Case {
    int width, height;
    float blend;
  };
  // 2.1075 lies half way between 2.05 and 2.165.
  const Case cases[] = {{2107, 1000, 0.4956f}, {21075, 10000, 0.5f}, {2048, 1536, 0}, {1920, 1080, 0},
                        {2340, 1080, 1},        {1080, 2340, 0},        {3000, 1000, 1}};
  // The blend is (ratio - 2.05) / (2.165 - 2.05), clamped to 0..1. For 2107 x 1000 that is 0.057 /
  // 0.115, about 0.496; 2340 x 1080 has a ratio of 2.167 and is clamped to 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    testing::TestEngine t(1.0 / 60.0, c.width, c.height);
    SceneObject* moved = t.CreateObject("Moved");
    moved->SetLocalPosition({100, 10, 0});
    SceneObject* manager = t.CreateObject("Manager");
    // Kept inactive while the rules are added, so that they are complete when activation applies
    // them.
    manager->SetActive(false);
    auto* ratio = manager->AddComponent<ScreenRatioManager>();
    ratio->MoveRules.push_back(MoveRule{{}, {200, 30, 4}, moved});
    ratio->MoveRules.push_back(MoveRule{});  // nothing to move
    manager->SetActive(true);
    EXPECT_NEAR(ratio->Blend(), c.blend, 1e-3f);
    // The rule was given an empty default; it is filled from where the object stood before the
    // move.
    EXPECT_EQ(ratio->MoveRules[0].DefaultLocalPosition, Vector3(100, 10, 0));
    EXPECT_NEAR(moved->LocalPosition().x, 100 + 100 * c.blend, 0.1f);
    EXPECT_NEAR(moved->LocalPosition().z, 4 * c.blend, 1e-3f);
  }
}

TEST(ScreenRatioManager, EqualLimitsStepAtTheMaximum) {
  testing::TestEngine t(1.0 / 60.0, 2000, 1000);
  SceneObject* manager = t.CreateObject("Manager");
  manager->SetActive(false);
  auto* ratio = manager->AddComponent<ScreenRatioManager>();
  // With equal limits the blend's divisor would be zero, so the result has to be a step: 1 from a
  // ratio of 2.0 upwards, 0 at 1.999.
  ratio->DefaultScreenRatio = ratio->MaxScreenRatio = 2.0f;
  manager->SetActive(true);
  EXPECT_EQ(ratio->Blend(), 1.0f);
  t.engine().GetScreen().SetSize(1999, 1000);
  EXPECT_EQ(ratio->Blend(), 0.0f);
}

TEST(OrientationManager, RaisesOnceWhenTheScreenTurns) {
  testing::TestEngine t(1.0 / 60.0, 1920, 1200);
  std::vector<ScreenOrientation> seen;
  OrientationManager::orientationChangedEvent().Add([&](ScreenOrientation o) { seen.push_back(o); });
  auto* manager = t.CreateObject("Orientation")->AddComponent<OrientationManager>();
  manager->_debugMode = true;
  t.Step(2);
  // The orientation found at the start is not a change and raises nothing.
  EXPECT_TRUE(seen.empty());
  t.engine().GetScreen().SetSize(1200, 1920);
  t.Step(3);
  EXPECT_EQ(seen, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Info, "Screen.orientation = Portrait"));
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Info, "Screen.orientation = LandscapeLeft"));
}

TEST(OrientationManager, HandlersDoNotOutliveTheEngine) {
  int calls = 0;
  {
    testing::TestEngine t;
    // The event is static, so this handler would survive into the next engine unless the first
    // engine's end cleared it. The second engine then turns its screen, which would call any
    // handler left over.
    OrientationManager::orientationChangedEvent().Add([&](ScreenOrientation) { ++calls; });
  }
  testing::TestEngine t(1.0 / 60.0, 1920, 1200);
  t.CreateObject("Orientation")->AddComponent<OrientationManager>();
  t.Step();
  t.engine().GetScreen().SetSize(1200, 1920);
  t.Step();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(OrientationManager::orientationChangedEvent().HasHandlers());
}

}  // namespace
}  // namespace dots
