/*
 * Interpolates a 2D vector by adding an eased share of the difference cached at InitAnimation;
 * moving an end mid-run has no effect before the final value.
 */
#include "animation/Vector2Animation.h"

namespace dots {

void Vector2Animation::InitAnimation() {
  SimpleAnimationBase::InitAnimation();
  _deltaValue = To - From;
  IsEnabled = _durationSec >= _timeStateSec;
}

AnimationValue Vector2Animation::InternalTick() {
  // The end test precedes Progress, which keeps a zero duration from being divided by.
  if (EndReached()) return FinishPass(From, To);
  return From + _deltaValue * EasingFunction()->FunctionAndMode(Progress());
}

}  // namespace dots
