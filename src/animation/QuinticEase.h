#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = t⁵.
class QuinticEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots
