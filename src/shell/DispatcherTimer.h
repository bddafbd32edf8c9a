#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/EventArgs.h"
#include "platform/system/TimeSpan.h"

namespace dots {

// A one-shot or repeating timer that counts down on the engine's fixed step
// and raises Tick at the first step at which the countdown falls below zero:
// never early, at most one step late.
class DispatcherTimer : public platform::Component {
 public:
  std::int32_t IntervalMilliseconds = 0;  // used by Begin only when Interval is zero or negative
  platform::TimeSpan Interval;
  bool IsEnabled = false;
  bool IsLooped = false;
  bool StopOnDisable = true;
  bool DestroyOnDisable = false;
  platform::Event<platform::Object*, const platform::EventArgs&> Tick;

  // Starts, or restarts, the countdown from the full interval.
  void Begin();
  // Stops counting; the remaining time is kept, but Begin starts afresh.
  void Stop() { IsEnabled = false; }

  float RemainingSeconds() const { return _currectTimerState; }

 protected:
  virtual void OnTick();
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  float _currectTimerState = 0;
};

}  // namespace dots
