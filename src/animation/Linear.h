#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = t: the value follows the clock.
class Linear : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots
