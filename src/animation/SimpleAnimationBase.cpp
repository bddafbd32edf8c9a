/*
 * Keeps the clock that the concrete animations share and passes each value they compute to the
 * Tick handlers.
 */
#include "animation/SimpleAnimationBase.h"

#include "animation/Linear.h"

namespace dots {

SimpleAnimationBase::SimpleAnimationBase() : _easingFunction(std::make_shared<Linear>()) {}

void SimpleAnimationBase::SetEasingFunction(std::shared_ptr<EasingFunctionBase> easingFunction) {
  _easingFunction = easingFunction != nullptr ? std::move(easingFunction) : std::make_shared<Linear>();
}

void SimpleAnimationBase::InitAnimation() {
  _durationSec = static_cast<float>(Duration.TotalSeconds());
  // FinishPass also comes through here when reversing, so a negative BeginTime delays the way back
  // too.
  _timeStateSec = static_cast<float>(BeginTime.TotalSeconds());
}

void SimpleAnimationBase::OnTick(float timeDelta) {
  _timeStateSec += timeDelta;
  if (_timeStateSec < 0.0f) return;
  if (!Tick.HasHandlers()) return;
  // InternalTick runs before the handlers, so on the last tick they already see IsEnabled cleared,
  // or the ends swapped under AutoReverse.
  Tick.Raise(InternalTick());
}

}  // namespace dots
