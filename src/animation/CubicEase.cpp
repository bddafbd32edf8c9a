/*
 * Cubes the progress by multiplication, so 0.5 gives 0.125.
 */
#include "animation/CubicEase.h"

namespace dots {

float CubicEase::Function(float timeProgress) const { return timeProgress * timeProgress * timeProgress; }

}  // namespace dots
