#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = t³.
class CubicEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots
