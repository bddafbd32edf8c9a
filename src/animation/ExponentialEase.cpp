/*
 * Doubles with every 0.1 of progress; without the pin it would start at 2^-10, about 0.001.
 */
#include "animation/ExponentialEase.h"

#include <cmath>

namespace dots {

float ExponentialEase::Function(float timeProgress) const {
  if (timeProgress == 0.0f) return 0.0f;
  return std::pow(2.0f, 10.0f * (timeProgress - 1.0f));
}

}  // namespace dots
