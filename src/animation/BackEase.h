#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = t² ((A + 1) t - A): pulls back below 0 before moving on; with EaseOut
// it overshoots the end instead, which is what popups use.
class BackEase : public EasingFunctionBase {
 public:
  float Amplitude = 1.70158f;

  float Function(float timeProgress) const override;
};

}  // namespace dots
