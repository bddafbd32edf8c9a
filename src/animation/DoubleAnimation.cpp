/*
 * Interpolates a float by adding an eased share of a difference that InitAnimation caches, so
 * changing an end mid-run needs a new InitAnimation.
 */
#include "animation/DoubleAnimation.h"

namespace dots {

void DoubleAnimation::InitAnimation() {
  SimpleAnimationBase::InitAnimation();
  _deltaValue = To - From;
  IsEnabled = _durationSec >= _timeStateSec;
}

AnimationValue DoubleAnimation::InternalTick() {
  // Tested before Progress is used, so a zero duration is never a divisor.
  if (EndReached()) return FinishPass(From, To);
  return From + _deltaValue * EasingFunction()->FunctionAndMode(Progress());
}

}  // namespace dots
