/*
 * Raises the progress to the set power; power 2 gives 0.25 at 0.5.
 */
#include "animation/PowerEase.h"

#include <cmath>

namespace dots {

float PowerEase::Function(float timeProgress) const { return std::pow(timeProgress, _power); }

}  // namespace dots
