#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// f(t) = t raised to Power. The default Power 0 makes f 1 everywhere, so the
// animation jumps straight to its end value.
class PowerEase : public EasingFunctionBase {
 public:
  float Power() const { return _power; }
  void SetPower(float power) { _power = power; }

  float Function(float timeProgress) const override;

 private:
  float _power = 0.0f;
};

}  // namespace dots
