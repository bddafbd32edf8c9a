#pragma once

#include "platform/math/Vector2.h"

namespace dots {

namespace ui {
class UIPanel;
}

// The size of the area a layout works in, in pixels.
struct ViewSize {
  // The screen's width and height.
  static platform::Vector2 OfScreen();
  // What a panel shows: its clip region, or the screen (as far as the
  // clipping panels above leave it) for a panel that does not clip.
  static platform::Vector2 Of(const ui::UIPanel& panel);
};

}  // namespace dots
