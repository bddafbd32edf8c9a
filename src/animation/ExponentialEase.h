#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = 2^(10 (t - 1)), pinned to 0 at t = 0 so the curve starts exactly at its origin.
class ExponentialEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots
