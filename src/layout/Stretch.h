#pragma once

#include "platform/math/Vector2.h"

namespace dots {

// Scale coefficients that fit a picture into an area or make it cover it.
class Stretch {
 public:
  // The screen's size in pixels, read when asked, so a turned or resized
  // screen is seen at once.
  static platform::Vector2 ScreenSize();

  // The child fits inside the parent: min(parent / child) over both axes.
  static float FindScaleCoefficientUniform(platform::Vector2 parentSize, platform::Vector2 childSize);
  // The child covers the parent: max(parent / child) over both axes.
  static float FindScaleCoefficientUniformToFill(platform::Vector2 parentSize, platform::Vector2 childSize);
  // A layout of `layout` pixels fitted to the screen.
  static float FindLayoutScaleCoefficient(platform::Vector2 layout);
};

}  // namespace dots
