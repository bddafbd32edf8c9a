/*
 * Multiplies a sine of period 0.3 by a factor that doubles every 0.1 of progress; f(0) is about
 * -0.0005, not 0.
 */
#include "animation/ElasticEase.h"

#include <cmath>

namespace dots {

float ElasticEase::Function(float timeProgress) const {
  if (timeProgress == 1.0f) return 1.0f;
  return -std::pow(2.0f, 10.0f * (timeProgress - 1.0f)) * std::sin((timeProgress - 1.0f - 0.075f) * 6.2831855f / 0.3f);
}

}  // namespace dots
