/*
 * Places an object at a point of a rectangle, which is either a widget's world corners or a
 * screen-sized area centred on the world origin. Apply describes the rectangle by a corner and two
 * edge vectors, so one formula serves both, and a rotated widget too. Start applies it once, and
 * Update again unless runOnlyOnce is set and the screen still has the size Apply last stored.
 */
#include "platform/ui/UIAnchor.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/UIPivot.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Vector2;
using platform::Vector3;

namespace {

Vector2 Fraction(UIAnchor::Side side) {
  switch (side) {
    case UIAnchor::Side::TopLeft:
      return PivotOffset(UIPivot::TopLeft);
    case UIAnchor::Side::Top:
      return PivotOffset(UIPivot::Top);
    case UIAnchor::Side::TopRight:
      return PivotOffset(UIPivot::TopRight);
    case UIAnchor::Side::Left:
      return PivotOffset(UIPivot::Left);
    case UIAnchor::Side::Center:
      return PivotOffset(UIPivot::Center);
    case UIAnchor::Side::Right:
      return PivotOffset(UIPivot::Right);
    case UIAnchor::Side::BottomLeft:
      return PivotOffset(UIPivot::BottomLeft);
    case UIAnchor::Side::Bottom:
      return PivotOffset(UIPivot::Bottom);
    case UIAnchor::Side::BottomRight:
      return PivotOffset(UIPivot::BottomRight);
  }
  // Reached only when `side` holds a value outside the enum.
  return {0.5f, 0.5f};
}

}  // namespace

void UIAnchor::Apply() {
  const platform::Screen& screen = platform::Screen::Current();
  _screenWidth = screen.Width();
  _screenHeight = screen.Height();
  // The container's bottom-left corner and its two edges from there.
  Vector3 origin;
  Vector3 across;
  Vector3 up;
  if (const UIWidget* widget = container.Get(); widget != nullptr) {
    const auto corners = widget->WorldCorners();
    origin = corners[0];
    across = corners[3] - corners[0];
    up = corners[1] - corners[0];
  } else {
    const auto w = static_cast<float>(_screenWidth);
    const auto h = static_cast<float>(_screenHeight);
    origin = {-w * 0.5f, -h * 0.5f, 0.0f};
    across = {w, 0.0f, 0.0f};
    up = {0.0f, h, 0.0f};
  }
  const Vector2 f = Fraction(side) + relativeOffset;
  // On an 800 by 600 screen, f = (1, 0.5) gives (-400 + 800, -300 + 300) = (400, 0).
  const Vector3 point = origin + across * f.x + up * f.y;
  platform::SceneObject& object = Owner();
  object.SetPosition({point.x + pixelOffset.x, point.y + pixelOffset.y, object.Position().z});
}

void UIAnchor::Start() { Apply(); }

void UIAnchor::Update() {
  const platform::Screen& screen = platform::Screen::Current();
  // Only the screen size is compared, so with runOnlyOnce a container's own movement triggers
  // nothing.
  if (runOnlyOnce && screen.Width() == _screenWidth && screen.Height() == _screenHeight) return;
  Apply();
}

}  // namespace dots::ui
