#pragma once

#include "animation/AnimationCurve.h"
#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = Curve evaluated at t, for shapes the fixed curves do not offer. A
// curve without keys gives 0 everywhere.
class CurveEase : public EasingFunctionBase {
 public:
  AnimationCurve Curve;

  float Function(float timeProgress) const override;
};

}  // namespace dots
