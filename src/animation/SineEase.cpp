/*
 * Starts slowly and speeds up; half the time covers about 0.29 of the way.
 */
#include "animation/SineEase.h"

#include <cmath>

namespace dots {

float SineEase::Function(float timeProgress) const { return 1.0f - std::cos(timeProgress * 1.5707964f); }

}  // namespace dots
