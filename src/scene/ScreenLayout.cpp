/*
 * Runs the Layout callback only when the screen's size differs from the remembered one, which
 * starts at zero by zero.
 */
#include "scene/ScreenLayout.h"

#include "platform/core/Screen.h"

namespace dots {

void ScreenLayout::ApplyIfChanged() {
  const platform::Screen& screen = platform::Screen::Current();
  if (screen.Width() == _width && screen.Height() == _height) return;
  _width = screen.Width();
  _height = screen.Height();
  if (Layout) Layout(static_cast<float>(_width), static_cast<float>(_height));
}

}  // namespace dots
