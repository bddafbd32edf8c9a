/*
 * Squares the progress, so half the time covers a quarter of the way.
 */
#include "animation/QuadraticEase.h"

namespace dots {

float QuadraticEase::Function(float timeProgress) const { return timeProgress * timeProgress; }

}  // namespace dots
