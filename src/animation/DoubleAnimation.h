#pragma once

#include "animation/SimpleAnimationBase.h"

namespace dots {

// Animates a single-precision number (the name is historical).
class DoubleAnimation : public SimpleAnimationBase {
 public:
  float From = 0.0f;
  float To = 0.0f;

  void InitAnimation() override;

 protected:
  AnimationValue InternalTick() override;

  float _deltaValue = 0.0f;
};

}  // namespace dots
