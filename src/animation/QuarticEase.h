#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = t⁴; with EaseOut it gives the strip its soft snap.
class QuarticEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots
