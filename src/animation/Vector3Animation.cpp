/*
 * Interpolates a 3D vector from its start plus an eased share of the difference, which is fixed
 * when InitAnimation runs.
 */
#include "animation/Vector3Animation.h"

namespace dots {

void Vector3Animation::InitAnimation() {
  SimpleAnimationBase::InitAnimation();
  _deltaValue = To - From;
  // Equal times still enable it, so a zero duration delivers the end value on one tick.
  IsEnabled = _durationSec >= _timeStateSec;
}

AnimationValue Vector3Animation::InternalTick() {
  if (EndReached()) return FinishPass(From, To);
  return From + _deltaValue * EasingFunction()->FunctionAndMode(Progress());
}

}  // namespace dots
