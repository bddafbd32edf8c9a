/*
 * Evaluates the quarter circle; progress must stay within -1 to 1, or the root yields NaN.
 */
#include "animation/CircleEase.h"

#include <cmath>

namespace dots {

float CircleEase::Function(float timeProgress) const { return 1.0f - std::sqrt(1.0f - timeProgress * timeProgress); }

}  // namespace dots
