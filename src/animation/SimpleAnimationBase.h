#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "animation/AnimationValue.h"
#include "animation/EasingFunctionBase.h"
#include "platform/core/Event.h"
#include "platform/system/TimeSpan.h"

namespace dots {

// A value moving from a start to an end over Duration, eased by
// EasingFunction. A storyboard drives it through OnTick; each tick hands the
// current value to the Tick handlers, which apply it.
class SimpleAnimationBase {
 public:
  using AnimationTickEventHandler = std::function<void(const AnimationValue&)>;

  virtual ~SimpleAnimationBase() = default;
  SimpleAnimationBase(const SimpleAnimationBase&) = delete;
  SimpleAnimationBase& operator=(const SimpleAnimationBase&) = delete;

  // At the end, run once more from the end value back to the start value.
  bool AutoReverse = false;
  // The clock's starting value: negative delays the first value, positive
  // starts part-way, beyond Duration leaves the animation disabled.
  platform::TimeSpan BeginTime;
  platform::TimeSpan Duration;
  // Running; set by InitAnimation, cleared at the end.
  bool IsEnabled = false;
  // With AutoReverse: reverse at every end and never finish.
  bool RepeatForever = false;

  // Never null: setting none puts a fresh Linear back.
  const std::shared_ptr<EasingFunctionBase>& EasingFunction() const { return _easingFunction; }
  void SetEasingFunction(std::shared_ptr<EasingFunctionBase> easingFunction);

  platform::Event<const AnimationValue&> Tick;

  // Restarts the clock at BeginTime; the concrete kinds also take their
  // ends and decide IsEnabled.
  virtual void InitAnimation();

  // Advances the clock and, once it is not negative, delivers the current
  // value. Without a Tick handler nothing is computed, so such an animation
  // never reaches its end.
  void OnTick(float timeDelta);

 protected:
  SimpleAnimationBase();

  // The current value; at the end it also reverses or ends the animation.
  virtual AnimationValue InternalTick() = 0;

  // The end of a pass: returns `to` as it is now, then either swaps the ends
  // and starts again (AutoReverse) or ends the animation.
  template <class T>
  T FinishPass(T& from, T& to) {
    T end = to;
    if (AutoReverse) {
      std::swap(from, to);
      InitAnimation();
      if (!RepeatForever) AutoReverse = false;
    } else {
      IsEnabled = false;
      _timeStateSec = 0.0f;
    }
    return end;
  }

  bool EndReached() const { return _timeStateSec >= _durationSec; }
  float Progress() const { return _timeStateSec / _durationSec; }

  float _durationSec = 0.0f;
  float _timeStateSec = 0.0f;

 private:
  std::shared_ptr<EasingFunctionBase> _easingFunction;
};

}  // namespace dots
