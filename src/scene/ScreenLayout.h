#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace dots {

// Lays its part of a page out for the screen: when the page is first shown
// and again whenever the window has changed size (full screen on and off, a
// phone turned), so what the builders place by the screen's size follows it.
// An unchanged screen leaves the layout (and what the child moved) alone.
class ScreenLayout : public platform::Component {
 public:
  // The screen's width and height in pixels.
  std::function<void(float width, float height)> Layout;

 protected:
  void OnEnable() override { ApplyIfChanged(); }
  void LateUpdate() override { ApplyIfChanged(); }

 private:
  void ApplyIfChanged();

  int _width = 0;
  int _height = 0;
};

}  // namespace dots
