/*
 * Checks where UICornerLayout puts a widget, how it scales it and what it does to the collider. A
 * test builds a scene for one screen size, adds a button with Pin, sets the layout's fields and
 * then calls Step, because the layout does its work during the frame. The results are read from
 * the widget's local position, its size or its rectangle in screen pixels. The expected numbers
 * start from a 648 x 388 screen, where the scale k is 1, the widget 46 x 46 and the margin 10, so
 * the widget's centre lies 33 from each edge it is pinned to.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "layout/NotchLayoutUi.h"
#include "layout/UICornerLayout.h"
#include "layout/ScreenCases.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// The widget's rectangle in screen pixels (origin bottom-left).
Rect OnScreen(const ui::UIWidget& widget) {
  // Corner 0 is the bottom left and corner 2 the top right, so these two span the whole rectangle,
  // wherever the pivot is.
  const auto corners = widget.WorldCorners();
  const Vector2 bottomLeft = ui::UIRoot::WorldToScreenPoint(corners[0]);
  const Vector2 topRight = ui::UIRoot::WorldToScreenPoint(corners[2]);
  return Rect::MinMaxRect(bottomLeft.x, bottomLeft.y, topRight.x, topRight.y);
}

// A UI root with its camera and a full-screen panel, as the game's scenes have.
struct CornerScene {
  // The screen size goes to the engine before any object exists, since the scale is worked out
  // from it.
  explicit CornerScene(int width = 1920, int height = 1200) : t(1.0 / 60.0, width, height) {
    SceneObject* root = t.CreateObject("UI Root");
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    panel = t.CreateObject("Panel", root)->AddComponent<ui::UIPanel>();
  }

  // A button pinned to `corner`, built as a template would: widget, collider, layout.
  UICornerLayout* Pin(Position corner, SceneObject* parent = nullptr) {
    // Without a parent the button hangs under the panel, so its local position counts from the
    // screen centre.
    SceneObject* object = t.CreateObject("Pinned", parent != nullptr ? parent : &panel->Owner());
    widget = object->AddComponent<ui::UIWidget>();
    collider = object->AddComponent<ui::BoxCollider>();
    // The layout comes last, when the widget and the collider it works on are already on the
    // object.
    auto* layout = object->AddComponent<UICornerLayout>();
    layout->PositionLayout = corner;
    return layout;
  }

  testing::TestEngine t;
  // Set by the constructor; the two below stay null until Pin runs, and a second Pin would point
  // them at the newer button.
  ui::UIPanel* panel = nullptr;
  ui::UIWidget* widget = nullptr;
  ui::BoxCollider* collider = nullptr;
};

TEST(UICornerLayout, DefaultsOnADoubledReferenceScreen) {
  // 1296 / 648 and 776 / 388 both give 2, so the result doesn't depend on which axis decides.
  CornerScene scene(1296, 776);
  UICornerLayout* layout = scene.Pin(Position::LeftBottom);
  scene.t.Step();
  EXPECT_FLOAT_EQ(layout->ScaleCoeff(), 2.0f);
  EXPECT_EQ(scene.widget->width, 92);
  EXPECT_EQ(scene.widget->height, 92);
  // 20 + 46 pixels from the left and bottom edges.
  EXPECT_EQ(scene.widget->Owner().LocalPosition(), Vector3(66 - 648, 66 - 388, 0));
  // With no extension mode set, the collider takes exactly the scaled widget's size.
  EXPECT_EQ(scene.collider->size, Vector3(92, 92, 0));
}

TEST(UICornerLayout, RightTopOfAParentWidget) {
  CornerScene scene(648, 388);  // k = 1
  auto* parent = scene.t.CreateObject("Parent", &scene.panel->Owner())->AddComponent<ui::UIWidget>();
  parent->SetDimensions(400, 300);
  UICornerLayout* layout = scene.Pin(Position::RightTop, &parent->Owner());
  // The margins now count from the parent's edges, not the screen's: 400 / 2 - 10 - 23 = 167 and
  // 300 / 2 - 10 - 23 = 117. Against the screen it would be 291 and 161.
  layout->ParentWidget = parent;
  scene.t.Step();
  EXPECT_EQ(scene.widget->Owner().LocalPosition(), Vector3(167, 117, 0));
}

// Every corner on every listed screen: the margin to both edges and the size
// scale alike, and the widget stays square.
TEST(UICornerLayout, SitsAtItsMarginsOnEveryListedScreen) {
  const Position corners[] = {Position::LeftBottom, Position::LeftTop, Position::RightBottom, Position::RightTop,
                              Position::LeftMiddle, Position::RightMiddle};
  for (const testing::ScreenCase& screen : testing::ListedScreens()) {
    for (Position corner : corners) {
      SCOPED_TRACE(screen.name + ", corner " + std::to_string(static_cast<int>(corner)));
      // A new scene for each pair, because the layout by default runs only once.
      CornerScene scene(screen.width, screen.height);
      scene.Pin(corner);
      scene.t.Step();
      // The smaller ratio wins. For 1920 x 1200 that is min(2.963, 3.093) = 2.963, which gives a
      // width of 136 (cut from 136.3) and a margin of 29.6.
      const float k = std::min(screen.width / 648.0f, screen.height / 388.0f);
      const float margin = 10 * k;
      const Rect r = OnScreen(*scene.widget);
      EXPECT_EQ(scene.widget->width, static_cast<int>(46 * k));
      EXPECT_EQ(scene.widget->height, scene.widget->width);
      const bool left = corner == Position::LeftBottom || corner == Position::LeftTop || corner == Position::LeftMiddle;
      // The gap to the edge the widget is pinned to, so one check serves both sides.
      const float side = left ? r.XMin() : screen.width - r.XMax();
      // Positions keep the unrounded size; the widget is cut to whole pixels.
      EXPECT_NEAR(side, margin, 1.0f);
      if (corner == Position::LeftBottom || corner == Position::RightBottom) {
        EXPECT_NEAR(r.YMin(), margin, 1.0f);
      }
      if (corner == Position::LeftTop || corner == Position::RightTop) {
        EXPECT_NEAR(screen.height - r.YMax(), margin, 1.0f);
      }
      // The middle positions have no vertical margin; the widget is centred on the screen's height
      // instead.
      if (corner == Position::LeftMiddle || corner == Position::RightMiddle) {
        EXPECT_NEAR(r.Center().y, screen.height * 0.5f, 0.5f);
      }
    }
  }
}

// With a notch: the layout puts the widget at its margins, the notch layout
// then pushes it inside the safe area, on every listed screen and corner.
TEST(UICornerLayout, StaysInsideTheSafeAreaWithNotchLayout) {
  const Position corners[] = {Position::LeftBottom, Position::LeftTop, Position::RightBottom, Position::RightTop};
  for (const testing::ScreenCase& screen : testing::ListedScreens()) {
    for (Position corner : corners) {
      SCOPED_TRACE(screen.name + ", corner " + std::to_string(static_cast<int>(corner)));
      CornerScene scene(screen.width, screen.height);
      const Rect safe = screen.SafeArea();
      // Must be set before Step, in which both layouts do their work.
      scene.t.engine().GetScreen().SetSafeArea(safe);
      scene.Pin(corner);
      auto* notch = scene.widget->Owner().AddComponent<NotchLayoutUi>();
      notch->Widget = scene.widget;
      notch->Offset = 8;
      scene.t.Step();
      const Rect r = OnScreen(*scene.widget);
      EXPECT_GE(r.XMin(), safe.XMin());
      EXPECT_LE(r.XMax(), safe.XMax());
      EXPECT_GE(r.YMin(), safe.YMin());
      EXPECT_LE(r.YMax(), safe.YMax());
      // Only pushed where the margin alone did not clear the notch: then Offset beyond its edge.
      const float margin = 10 * std::min(screen.width / 648.0f, screen.height / 388.0f);
      const bool left = corner == Position::LeftBottom || corner == Position::LeftTop;
      // The width the notch takes on the side where the widget is pinned.
      const float inset = left ? screen.left : screen.right;
      const float side = left ? r.XMin() - safe.XMin() : safe.XMax() - r.XMax();
      // With a margin of 25 and an inset of 30 the widget would overlap the notch, so it ends 8
      // inside the safe edge. With an inset of 20 it stays where it was, 25 - 20 = 5 inside,
      // although that is less than Offset. The looser tolerance there allows for the size cut to
      // whole pixels.
      if (margin < inset) {
        EXPECT_NEAR(side, 8.0f, 0.01f);
      } else {
        EXPECT_NEAR(side, margin - inset, 1.0f);
      }
    }
  }
}

// One row of the table: the mode and corner to set, then the collider size and centre to expect.
struct ColliderCase {
  BoxColliderExtension mode;
  Position corner;
  Vector3 size;
  Vector3 center;
};

TEST(UICornerLayout, ColliderReachesAsTheExtensionModeSays) {
  // k = 1: a 46 x 46 widget, a 10 x 10 margin.
  const ColliderCase cases[] = {
      {BoxColliderExtension::None, Position::LeftBottom, {46, 46, 0}, {3, 4, 0}},  // the centre stays
      {BoxColliderExtension::Equally, Position::RightTop, {55.2f, 55.2f, 0}, {0, 0, 0}},
      {BoxColliderExtension::FillCorner, Position::LeftBottom, {56, 56, 0}, {-5, -5, 0}},
      {BoxColliderExtension::FillCorner, Position::LeftTop, {56, 56, 0}, {-5, 5, 0}},
      {BoxColliderExtension::FillCorner, Position::RightBottom, {56, 56, 0}, {5, -5, 0}},
      {BoxColliderExtension::FillCorner, Position::RightTop, {56, 56, 0}, {5, 5, 0}},
      {BoxColliderExtension::FillCorner, Position::RightMiddle, {56, 46, 0}, {5, 0, 0}},
      {BoxColliderExtension::EquallyAndFillCorner, Position::LeftTop, {66, 66, 0}, {0, 0, 0}},
  };
  // Equally gives 46 * 1.2 = 55.2 around the centre. FillCorner adds the margin on the pinned
  // sides only, 46 + 10 = 56, and moves the centre by half of it, 5, towards the corner;
  // RightMiddle grows in x alone. The combined mode adds the margin on both sides, 46 + 2 * 10 =
  // 66, so the centre is back at zero.
  for (const ColliderCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.corner));
    CornerScene scene(648, 388);
    UICornerLayout* layout = scene.Pin(c.corner);
    layout->ColliderExtensionMode = c.mode;
    // An off-centre start tells the mode that leaves the centre alone from those that set it.
    scene.collider->center = {3, 4, 0};
    scene.t.Step();
    EXPECT_NEAR(scene.collider->size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(scene.collider->size.y, c.size.y, 1e-4f);
    EXPECT_EQ(scene.collider->center, c.center);
  }
}

TEST(UICornerLayout, ScaleModes) {
  struct Case {
    ScaleMode mode;
    float k;
  };
  // A 1296 x 1164 screen: 2 by width, 3 by height; the base widget is 324 wide.
  const Case cases[] = {{ScaleMode::ScreenWidth, 2},
                        {ScaleMode::ScreenHeight, 3},
                        {ScaleMode::MinOfWidthAndHeight, 2},
                        {ScaleMode::MaxOfWidthAndHeight, 3},
                        {ScaleMode::BasedOnOtherWidgetKeepingRatio, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    CornerScene scene(1296, 1164);
    // The base counts by its width against the reference width: 324 / 648 = 0.5, so the widget
    // becomes 23 wide whatever the screen is.
    auto* base = scene.t.CreateObject("Base")->AddComponent<ui::UIWidget>();
    base->width = 324;
    UICornerLayout* layout = scene.Pin(Position::LeftBottom);
    layout->ScaleMode = c.mode;
    layout->BaseWidget = base;
    scene.t.Step();
    EXPECT_FLOAT_EQ(layout->ScaleCoeff(), c.k);
    EXPECT_EQ(scene.widget->width, static_cast<int>(46 * c.k));
  }
}

TEST(UICornerLayout, FollowsTheScreenEveryFrameOnlyWhenAsked) {
  CornerScene scene(648, 388);
  UICornerLayout* layout = scene.Pin(Position::RightBottom);
  scene.t.Step();
  EXPECT_EQ(scene.widget->Owner().LocalPosition(), Vector3(324 - 33, -194 + 33, 0));
  scene.t.engine().GetScreen().SetSize(1296, 776);
  scene.t.Step();
  EXPECT_EQ(scene.widget->width, 46);  // runs once by default
  // Clearing the flag after the single run is enough to make the layout work again on the next
  // frame.
  layout->RunOnlyOnce = false;
  scene.t.Step();
  EXPECT_EQ(scene.widget->width, 92);
  EXPECT_EQ(scene.widget->Owner().LocalPosition(), Vector3(648 - 66, -388 + 66, 0));
}

TEST(UICornerLayout, APivotOffTheCentreStillSitsAtTheMargins) {
  CornerScene scene(648, 388);
  scene.Pin(Position::LeftTop);
  // Now the local position means the widget's top left corner, not its centre, so the margins are
  // checked on the screen rectangle.
  scene.widget->pivot = ui::UIPivot::TopLeft;
  scene.collider->center = {};
  scene.widget->Owner().GetComponent<UICornerLayout>()->ColliderExtensionMode = BoxColliderExtension::Equally;
  scene.t.Step();
  const Rect r = OnScreen(*scene.widget);
  EXPECT_FLOAT_EQ(r.XMin(), 10);
  EXPECT_FLOAT_EQ(388 - r.YMax(), 10);
  // The collider is centred on the widget, not on its pivot.
  EXPECT_EQ(scene.collider->center, Vector3(23, -23, 0));
}

TEST(UICornerLayout, WithoutAWidgetItSaysSoAndPlacesNothing) {
  CornerScene scene;
  SceneObject* object = scene.t.CreateObject("Bare", &scene.panel->Owner());
  // A position other than zero, so that any placing would show.
  object->SetLocalPosition({5, 6, 0});
  object->AddComponent<UICornerLayout>();
  scene.t.Step();
  EXPECT_TRUE(scene.t.HasLog(platform::LogLevel::Error, UICornerLayout::NoWidgetMessage));
  EXPECT_EQ(object->LocalPosition(), Vector3(5, 6, 0));
}

TEST(UICornerLayout, ScalingByAMissingBaseWidgetKeepsTheScaleAndWarnsOnce) {
  CornerScene scene(648, 388);
  UICornerLayout* layout = scene.Pin(Position::LeftBottom);
  // The first frame runs in the default mode and sets the scale to 1, the value that must survive
  // the change of mode.
  scene.t.Step();
  layout->ScaleMode = ScaleMode::BasedOnOtherWidgetKeepingRatio;
  layout->RunOnlyOnce = false;
  // Three frames with the layout running in each, yet the log may hold just one warning.
  scene.t.Step(3);
  EXPECT_FLOAT_EQ(layout->ScaleCoeff(), 1.0f);
  int warnings = 0;
  for (const auto& entry : scene.t.Log().Entries()) {
    warnings += entry.level == platform::LogLevel::Warning && entry.text.find("has no BaseWidget") != std::string::npos;
  }
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace dots
