#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = t².
class QuadraticEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots
