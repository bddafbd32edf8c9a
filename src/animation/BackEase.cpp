/*
 * The cubic is negative while t is below A / (A + 1), about 0.63 at the default amplitude.
 */
#include "animation/BackEase.h"

namespace dots {

float BackEase::Function(float timeProgress) const {
  return timeProgress * timeProgress * ((Amplitude + 1.0f) * timeProgress - Amplitude);
}

}  // namespace dots
