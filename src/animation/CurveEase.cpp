/*
 * Delegates to the keyed curve, whose values at 0 and 1 need not be 0 and 1.
 */
#include "animation/CurveEase.h"

namespace dots {

float CurveEase::Function(float timeProgress) const { return Curve.Evaluate(timeProgress); }

}  // namespace dots
