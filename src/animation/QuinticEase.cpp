/*
 * Multiplies out the fifth power, so half the time covers 1/32 of the way.
 */
#include "animation/QuinticEase.h"

namespace dots {

float QuinticEase::Function(float timeProgress) const {
  return timeProgress * timeProgress * timeProgress * timeProgress * timeProgress;
}

}  // namespace dots
