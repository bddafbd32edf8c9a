/*
 * Interpolates a rotation by slerp straight from the two ends, with no cached difference, so a
 * changed end shows on the next tick.
 */
#include "animation/QuaternionAnimation.h"

namespace dots {

void QuaternionAnimation::InitAnimation() {
  SimpleAnimationBase::InitAnimation();
  IsEnabled = _durationSec >= _timeStateSec;
}

AnimationValue QuaternionAnimation::InternalTick() {
  // Handled first because Progress would divide by a zero duration.
  if (EndReached()) return FinishPass(From, To);
  return platform::Quaternion::SlerpUnclamped(From, To, EasingFunction()->FunctionAndMode(Progress()));
}

}  // namespace dots
