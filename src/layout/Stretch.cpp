/*
 * Compares parent and child sizes axis by axis and returns a single factor, so proportions are
 * kept. Both finders first reject a child without a positive width and height, which also rules
 * out dividing by zero.
 */
#include "layout/Stretch.h"

#include <algorithm>
#include <string>

#include "layout/ViewSize.h"
#include "platform/log/Log.h"

namespace dots {

using platform::Vector2;

namespace {

// A child without an area cannot be fitted: it keeps its scale (1), said once per call.
bool Measurable(Vector2 childSize) {
  if (childSize.x > 0.0f && childSize.y > 0.0f) return true;
  platform::Log::Warning("Stretch: cannot fit a picture of size " + std::to_string(childSize.x) + " x " +
                         std::to_string(childSize.y) + "; it keeps scale 1");
  return false;
}

}  // namespace

Vector2 Stretch::ScreenSize() { return ViewSize::OfScreen(); }

float Stretch::FindScaleCoefficientUniform(Vector2 parentSize, Vector2 childSize) {
  if (!Measurable(childSize)) return 1.0f;
  // A 500 x 200 child in a 1000 x 600 parent has ratios 2 and 3; taking 2 gives 1000 x 400.
  return std::min(parentSize.y / childSize.y, parentSize.x / childSize.x);
}

float Stretch::FindScaleCoefficientUniformToFill(Vector2 parentSize, Vector2 childSize) {
  if (!Measurable(childSize)) return 1.0f;
  // For the same sizes 3 is taken, giving 1500 x 600, which overflows sideways.
  return std::max(parentSize.y / childSize.y, parentSize.x / childSize.x);
}

float Stretch::FindLayoutScaleCoefficient(Vector2 layout) { return FindScaleCoefficientUniform(ScreenSize(), layout); }

}  // namespace dots
