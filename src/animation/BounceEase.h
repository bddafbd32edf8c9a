#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = 1 - b(1 - t), where b is a ball dropped on the floor bouncing three
// times; with EaseOut the bounces come at the end.
class BounceEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;

 private:
  static float Bounce(float u);
};

}  // namespace dots
