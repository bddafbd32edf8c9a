#include "layout/SimulatedSafeArea.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace dots {

void SimulatedSafeArea::Apply() {
  platform::Screen& screen = platform::Screen::Current();
  _width = screen.Width();
  _height = screen.Height();
  // Insets wider than the screen leave an empty area at the left or bottom edge, not a negative one.
  const float left = static_cast<float>(std::clamp(Left, 0, _width));
  const float bottom = static_cast<float>(std::clamp(Bottom, 0, _height));
  const float width = std::max(0.0f, static_cast<float>(_width) - left - static_cast<float>(std::max(Right, 0)));
  const float height = std::max(0.0f, static_cast<float>(_height) - bottom - static_cast<float>(std::max(Top, 0)));
  screen.SetSafeArea({left, bottom, width, height});
}

void SimulatedSafeArea::Update() {
  const platform::Screen& screen = platform::Screen::Current();
  if (screen.Width() != _width || screen.Height() != _height) Apply();
}

}  // namespace dots
