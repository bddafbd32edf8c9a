/*
 * Returns the progress unchanged, including values outside 0 to 1.
 */
#include "animation/Linear.h"

namespace dots {

float Linear::Function(float timeProgress) const { return timeProgress; }

}  // namespace dots
