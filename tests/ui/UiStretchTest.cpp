/*
 * Checks how a stretch component sizes its object from the screen or from a container widget. Each
 * case builds its own scene, sets the style and relative size, and steps once so that the stretch
 * is applied before the size is read. The second test covers scaled parents, objects without a
 * widget and a stretch that has been disabled.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/UIStretch.h"
#include "platform/ui/UIWidget.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using platform::Vector2;
using platform::Vector3;
using testing::InteractionScene;
using Style = UIStretch::Style;

struct StretchCase {
  Style style;
  Vector2 onScreen;     // 200 x 100 screen, relative size (0.5, 0.5)
  Vector2 inContainer;  // a 60 x 120 container widget
};

// The widget starts at 40 x 40, so the ratio styles keep it square.
TEST(UiStretch, SizesItsWidgetByStyle) {
  // Half the screen is 100 x 50 and half the container 30 x 60. BasedOnHeight takes the height for
  // both sides (50, then 60), FillKeepingRatio the larger side (100, then 60) and
  // FitInternalKeepingRatio the smaller (50, then 30).
  const StretchCase cases[] = {
      {Style::None, {40, 40}, {40, 40}},
      {Style::Horizontal, {100, 40}, {30, 40}},
      {Style::Vertical, {40, 50}, {40, 60}},
      {Style::Both, {100, 50}, {30, 60}},
      {Style::BasedOnHeight, {50, 50}, {60, 60}},
      {Style::FillKeepingRatio, {100, 100}, {60, 60}},
      {Style::FitInternalKeepingRatio, {50, 50}, {30, 30}},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    InteractionScene scene;
    UIWidget* container = scene.Add("Container")->AddComponent<UIWidget>();
    container->SetDimensions(60, 120);
    UIWidget* widget = scene.Add("Stretched")->AddComponent<UIWidget>();
    widget->SetDimensions(40, 40);
    auto* stretch = widget->Owner().AddComponent<UIStretch>();
    stretch->style = c.style;
    stretch->relativeSize = {0.5f, 0.5f};
    scene.t.Step();
    EXPECT_EQ(widget->LocalSize(), c.onScreen);
    // Back to the starting square, so the container result does not build on the screen result;
    // None in particular would otherwise prove little about the second pass.
    widget->SetDimensions(40, 40);
    stretch->container = container;
    scene.t.Step();
    EXPECT_EQ(widget->LocalSize(), c.inContainer);
  }
}

TEST(UiStretch, AllowsForScaleAndSizesAnObjectWithoutAWidgetByItsScale) {
  InteractionScene scene;
  platform::SceneObject* parent = scene.Add("Parent");
  parent->SetLocalScale({2, 4, 1});
  UIWidget* widget = scene.Add("Stretched", parent)->AddComponent<UIWidget>();
  auto* stretch = widget->Owner().AddComponent<UIStretch>();
  stretch->style = Style::Both;
  auto* bare = scene.Add("Bare", parent)->AddComponent<UIStretch>();
  bare->style = Style::Horizontal;
  bare->relativeSize = {0.1f, 1};
  scene.t.Step();
  // The parent's scale is divided out: 200 / 2 = 100 and 100 / 4 = 25.
  EXPECT_EQ(widget->LocalSize(), (Vector2{100, 25}));  // fills the 200 x 100 screen in world units
  // Without a widget the scale itself is the size: 0.1 x 200 = 20 in world units, halved by the
  // parent to 10. Horizontal leaves y and z alone.
  EXPECT_EQ(bare->Owner().LocalScale(), (Vector3{10, 1, 1}));

  stretch->SetEnabled(false);  // sizing by hand from here on
  widget->SetDimensions(7, 7);
  scene.t.Step();
  EXPECT_EQ(widget->LocalSize(), (Vector2{7, 7}));
}

}  // namespace
}  // namespace dots::ui
