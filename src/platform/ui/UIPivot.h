#pragma once

#include "platform/math/Vector2.h"

namespace dots::ui {

// Which point of a widget sits at its object's position.
enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as a fraction of the widget's size from its bottom-left corner:
// TopLeft is (0, 1), Center (0.5, 0.5), BottomRight (1, 0).
constexpr platform::Vector2 PivotOffset(UIPivot pivot) {
  switch (pivot) {
    case UIPivot::TopLeft:
      return {0.0f, 1.0f};
    case UIPivot::Top:
      return {0.5f, 1.0f};
    case UIPivot::TopRight:
      return {1.0f, 1.0f};
    case UIPivot::Left:
      return {0.0f, 0.5f};
    case UIPivot::Center:
      return {0.5f, 0.5f};
    case UIPivot::Right:
      return {1.0f, 0.5f};
    case UIPivot::BottomLeft:
      return {0.0f, 0.0f};
    case UIPivot::Bottom:
      return {0.5f, 0.0f};
    case UIPivot::BottomRight:
      return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

}  // namespace dots::ui
