/*
 * Sizes a widget for the current screen and places it at a corner or side of its parent. Redraw
 * works in a fixed order: scale first, then size and margin, then the centre measured from the
 * parent's bottom-left corner, then the widget's position, and last the collider, which is built
 * from the finished rectangle. Awake must have found the widget, or Redraw does nothing.
 */
#include "layout/UICornerLayout.h"

#include <algorithm>
#include <cmath>

#include "layout/ViewSize.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace dots {

using platform::Vector2;
using platform::Vector3;

namespace {

// A ratio that is not a finite number leaves the previous scale.
bool Usable(float value) { return std::isfinite(value); }

}  // namespace

void UICornerLayout::Awake() {
  _widget = GetComponent<ui::UIWidget>();
  if (_widget == nullptr) platform::Log::Error(std::string(NoWidgetMessage) + " on \"" + Owner().Name() + "\"");
}

float UICornerLayout::ScaleCoefficient() const {
  const Vector2 screen = ViewSize::OfScreen();
  const float byWidth = screen.x / StandardScreenSizes.x;
  const float byHeight = screen.y / StandardScreenSizes.y;
  // Starts from the previous scale, which stands when BaseWidget is missing.
  float k = _scaleCoeff;
  switch (ScaleMode) {
    case dots::ScaleMode::ScreenWidth:
      k = byWidth;
      break;
    case dots::ScaleMode::ScreenHeight:
      k = byHeight;
      break;
    case dots::ScaleMode::MinOfWidthAndHeight:
      // A 1296 x 970 screen against 648 x 388 gives 2 by width and 2.5 by height; the minimum, 2,
      // keeps the widget from outgrowing either direction.
      k = std::min(byWidth, byHeight);
      break;
    case dots::ScaleMode::MaxOfWidthAndHeight:
      k = std::max(byWidth, byHeight);
      break;
    case dots::ScaleMode::BasedOnOtherWidgetKeepingRatio:
      if (const ui::UIWidget* base = BaseWidget.Get()) {
        k = static_cast<float>(base->width) / StandardScreenSizes.x;
      } else if (!_warnedNoBaseWidget) {
        _warnedNoBaseWidget = true;
        platform::Log::Warning("UICornerLayout on \"" + Owner().Name() +
                               "\" scales by another widget but has no BaseWidget; it keeps its scale");
      }
      break;
  }
  return Usable(k) ? k : _scaleCoeff;
}

// The parent's size, and where its bottom-left corner lies in the parent's
// own units (its rectangle need not be centred on its origin).
Vector2 UICornerLayout::ParentSize(Vector2& parentBottomLeft) const {
  if (const ui::UIWidget* parent = ParentWidget.Get()) {
    const auto corners = parent->LocalCorners();
    parentBottomLeft = {corners[0].x, corners[0].y};
    return parent->LocalSize();
  }
  if (const ui::UIPanel* panel = ParentPanel.Get()) {
    const platform::Vector4 region = panel->FinalClipRegion();
    // The region holds its centre in x and y and its size in z and w: (10, 0, 400, 300) has its
    // corner at (-190, -150).
    parentBottomLeft = {region.x - region.z * 0.5f, region.y - region.w * 0.5f};
    return {region.z, region.w};
  }
  const Vector2 screen = ViewSize::OfScreen();
  parentBottomLeft = screen * -0.5f;
  return screen;
}

void UICornerLayout::Redraw() {
  ui::UIWidget* widget = _widget.Get();
  if (widget == nullptr) return;
  // ScaleCoefficient falls back on the old value, so it must finish before the field is
  // overwritten.
  _scaleCoeff = ScaleCoefficient();
  const Vector2 size = DefaultSize * _scaleCoeff;
  const Vector2 margin = DefaultMarginSize * _scaleCoeff;
  // Size 46 and margin 10 at scale 2 become 92 and 20, so the centre lies 20 + 46 = 66 from each
  // edge.
  const Vector2 p = margin + size * 0.5f;  // the centre, from the bottom-left corner

  Vector2 parentBottomLeft;
  const Vector2 parent = ParentSize(parentBottomLeft);
  Vector2 centre;
  switch (PositionLayout) {
    case Position::LeftBottom:
      centre = {p.x, p.y};
      break;
    case Position::LeftTop:
      centre = {p.x, parent.y - p.y};
      break;
    case Position::RightBottom:
      centre = {parent.x - p.x, p.y};
      break;
    case Position::RightTop:
      centre = {parent.x - p.x, parent.y - p.y};
      break;
    case Position::LeftMiddle:
      centre = {p.x, parent.y * 0.5f};
      break;
    case Position::RightMiddle:
      centre = {parent.x - p.x, parent.y * 0.5f};
      break;
  }

  // Fractions are cut off here. The size is set before the pivot shift is worked out, since that
  // shift is read from the widget's new rectangle.
  widget->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
  // The widget's origin is its pivot, which need not be its centre.
  const Vector2 pivotFromCentre =
      Vector2::Scale(widget->PivotOffset() - Vector2(0.5f, 0.5f), widget->LocalSize());
  // A pivot at the bottom left of a 92-wide widget shifts the origin by -46, so the rectangle
  // still lands on the computed centre.
  const Vector2 local = parentBottomLeft + centre + pivotFromCentre;
  Owner().SetLocalPosition(Vector3(local.x, local.y, 0.0f));
  ExtendCollider(margin);
}

void UICornerLayout::ExtendCollider(Vector2 margin) const {
  ui::BoxCollider* collider = GetComponent<ui::BoxCollider>();
  const ui::UIWidget* widget = _widget.Get();
  if (collider == nullptr || widget == nullptr) return;
  const Vector2 w = widget->LocalSize();
  // Centres are measured from the widget's rectangle, wherever its pivot is.
  const Vector2 middle = Vector2::Scale(Vector2(0.5f, 0.5f) - widget->PivotOffset(), w);
  // Shifts are given from the rectangle's middle, so the cases below need not know the pivot.
  auto place = [&](Vector2 size, Vector2 shift) {
    collider->size = Vector3(size.x, size.y, 0.0f);
    collider->center = Vector3(middle.x + shift.x, middle.y + shift.y, 0.0f);
  };
  switch (ColliderExtensionMode) {
    case BoxColliderExtension::None:
      collider->size = Vector3(w.x, w.y, 0.0f);
      break;
    case BoxColliderExtension::Equally:
      // The part is added on each side: 0.25 makes the collider 1.5 times as wide and high.
      place(w * (2.0f * BoxColliderExtensionPart + 1.0f), Vector2::Zero());
      break;
    case BoxColliderExtension::FillCorner: {
      // Grows towards the screen's corner (or side), so the margin strip is touchable too.
      const Vector2 half = margin * 0.5f;
      switch (PositionLayout) {
        case Position::LeftBottom:
          place(w + margin, {-half.x, -half.y});
          break;
        case Position::LeftTop:
          place(w + margin, {-half.x, half.y});
          break;
        case Position::RightBottom:
          place(w + margin, {half.x, -half.y});
          break;
        case Position::RightTop:
          place(w + margin, {half.x, half.y});
          break;
        case Position::LeftMiddle:
          // A side position has no vertical margin to fill, so the height stays the widget's.
          place({w.x + margin.x, w.y}, {-half.x, 0.0f});
          break;
        case Position::RightMiddle:
          place({w.x + margin.x, w.y}, {half.x, 0.0f});
          break;
      }
      break;
    }
    case BoxColliderExtension::EquallyAndFillCorner:
      // Reaches a full margin beyond every edge, hence twice the margin and no shift: 92 and 20
      // give 132.
      place(w + margin * 2.0f, Vector2::Zero());
      break;
  }
}

}  // namespace dots
