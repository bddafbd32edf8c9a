#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = 1 - sqrt(1 - t²): a quarter circle.
class CircleEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots
