/*
 * Counts down in seconds: Begin loads the interval, and fixed steps subtract from it while the
 * timer is enabled.
 */
#include "shell/DispatcherTimer.h"

#include "platform/core/Time.h"

namespace dots {

using platform::TimeSpan;

void DispatcherTimer::Begin() {
  IsEnabled = true;
  // The converted interval is stored, so a later change to IntervalMilliseconds counts only once
  // Interval is zero or less again.
  if (Interval <= TimeSpan::Zero() && IntervalMilliseconds > 0) {
    Interval = TimeSpan::FromMilliseconds(IntervalMilliseconds);
  }
  _currectTimerState = static_cast<float>(Interval.TotalSeconds());
}

void DispatcherTimer::OnTick() {
  if (Tick.HasHandlers()) Tick.Raise(this, platform::EventArgs::Empty());
}

void DispatcherTimer::FixedUpdate() {
  if (!IsEnabled) return;
  _currectTimerState -= platform::Time::Current().FixedDeltaTime();
  // With 0.05 s and steps of 0.02 s the third step reaches -0.01 and ticks.
  if (_currectTimerState < 0) {
    // The overshoot is dropped on purpose: a looped timer drifts by up to a step.
    _currectTimerState = static_cast<float>(Interval.TotalSeconds());
    OnTick();
    if (!IsLooped) IsEnabled = false;
  }
}

void DispatcherTimer::OnDisable() {
  if (StopOnDisable) IsEnabled = false;
  if (DestroyOnDisable) platform::Object::Destroy(this);
}

}  // namespace dots
