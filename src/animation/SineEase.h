#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = 1 - cos(t * pi/2): a quarter of a cosine wave.
class SineEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots
