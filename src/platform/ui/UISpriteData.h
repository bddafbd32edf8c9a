#pragma once

#include <string>

#include "platform/math/Rect.h"

namespace dots::ui {

// One sprite of an atlas: a rectangle of the atlas picture in pixels (origin
// top-left, y down) and, for sliced drawing, the borders that do not stretch.
struct UISpriteData {
  std::string name;
  platform::Rect rect;
  int borderLeft = 0;
  int borderRight = 0;
  int borderTop = 0;
  int borderBottom = 0;

  bool HasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
};

}  // namespace dots::ui
