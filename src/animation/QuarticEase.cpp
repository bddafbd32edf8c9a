/*
 * Multiplies out the fourth power, so half the time covers a sixteenth of the way.
 */
#include "animation/QuarticEase.h"

namespace dots {

float QuarticEase::Function(float timeProgress) const {
  return timeProgress * timeProgress * timeProgress * timeProgress;
}

}  // namespace dots
