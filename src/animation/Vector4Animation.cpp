/*
 * Interpolates a 4D vector from its start plus an eased share of a difference taken once per pass,
 * in InitAnimation.
 */
#include "animation/Vector4Animation.h"

namespace dots {

void Vector4Animation::InitAnimation() {
  SimpleAnimationBase::InitAnimation();
  _deltaValue = To - From;
  IsEnabled = _durationSec >= _timeStateSec;
}

AnimationValue Vector4Animation::InternalTick() {
  // FinishPass returns To itself, so the last value is exact whatever the easing curve gives at 1.
  if (EndReached()) return FinishPass(From, To);
  return From + _deltaValue * EasingFunction()->FunctionAndMode(Progress());
}

}  // namespace dots
