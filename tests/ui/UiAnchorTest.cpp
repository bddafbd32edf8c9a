/*
 * Checks where an anchor puts its object, on the screen and on a container widget, by stepping a
 * test scene and comparing world positions. One anchor serves the whole table, so each row sets
 * all its inputs again, the container included. A second test covers an anchor that runs once and
 * then reacts to a new screen size. Changed fields show in the position after the next Step().
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIWidget.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using platform::Vector2;
using platform::Vector3;
using testing::InteractionScene;
using Side = UIAnchor::Side;

struct AnchorCase {
  Side side;
  Vector2 relativeOffset;
  Vector2 pixelOffset;
  Vector3 onScreen;     // 200 x 100 screen
  Vector3 onContainer;  // a 40 x 20 widget centred at (10, 10), pivot bottom-left
};

TEST(UiAnchor, PlacesItsObjectAtEachSideOfTheScreenOrOfAContainer) {
  // The screen's origin is its centre, so its sides lie at x -100 and 100 and at y -50 and 50.
  // Relative offsets are fractions of the area's size: Left with (0.1, -0.25) gives -100 + 0.1 *
  // 200 = -80 and 0 - 0.25 * 100 = -25 on the screen.
  const AnchorCase cases[] = {
      {Side::TopLeft, {}, {}, {-100, 50, 1.5f}, {10, 30, 1.5f}},
      {Side::Top, {}, {}, {0, 50, 1.5f}, {30, 30, 1.5f}},
      {Side::TopRight, {}, {}, {100, 50, 1.5f}, {50, 30, 1.5f}},
      {Side::Left, {}, {}, {-100, 0, 1.5f}, {10, 20, 1.5f}},
      {Side::Center, {}, {}, {0, 0, 1.5f}, {30, 20, 1.5f}},
      {Side::Right, {}, {}, {100, 0, 1.5f}, {50, 20, 1.5f}},
      {Side::BottomLeft, {}, {}, {-100, -50, 1.5f}, {10, 10, 1.5f}},
      {Side::Bottom, {}, {}, {0, -50, 1.5f}, {30, 10, 1.5f}},
      {Side::BottomRight, {}, {}, {100, -50, 1.5f}, {50, 10, 1.5f}},
      {Side::Left, {0.1f, -0.25f}, {}, {-80, -25, 1.5f}, {14, 15, 1.5f}},
      {Side::BottomRight, {}, {-5, 7}, {95, -43, 1.5f}, {45, 17, 1.5f}},
  };
  InteractionScene scene;
  UIWidget* box = scene.Add("Box", nullptr, {10, 10, 0})->AddComponent<UIWidget>();
  box->SetDimensions(40, 20);
  box->pivot = UIPivot::BottomLeft;
  // The moved and doubled parent shows that the anchor sets a world position: a local one would
  // come out scaled by 2 and shifted by 7.
  platform::SceneObject* parent = scene.Add("Scaled parent", nullptr, {7, 7, 0});
  parent->SetLocalScale({2, 2, 1});
  auto* anchor = scene.Add("Anchored", parent, {0, 0, 1.5f})->AddComponent<UIAnchor>();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    anchor->side = c.side;
    anchor->relativeOffset = c.relativeOffset;
    anchor->pixelOffset = c.pixelOffset;
    anchor->container = nullptr;
    scene.t.Step();
    EXPECT_EQ(anchor->Owner().Position(), c.onScreen);
    anchor->container = box;
    scene.t.Step();
    EXPECT_EQ(anchor->Owner().Position(), c.onContainer);
  }
}

TEST(UiAnchor, RunningOnceItStillFollowsAScreenResize) {
  InteractionScene scene;
  auto* anchor = scene.Add("Anchored")->AddComponent<UIAnchor>();
  anchor->side = Side::TopRight;
  anchor->runOnlyOnce = true;
  scene.t.Step();
  EXPECT_EQ(anchor->Owner().Position(), (Vector3{100, 50, 0}));
  // Moved by hand, the object stays put until the screen becomes 300 x 120, whose top right corner
  // is (150, 60).
  anchor->Owner().SetPosition({});
  scene.t.Step();
  EXPECT_EQ(anchor->Owner().Position(), Vector3());  // left alone
  scene.t.engine().GetScreen().SetSize(300, 120);
  scene.t.Step();
  EXPECT_EQ(anchor->Owner().Position(), (Vector3{150, 60, 0}));
}

}  // namespace
}  // namespace dots::ui
