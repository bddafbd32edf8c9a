#pragma once

namespace dots::platform {

class EngineCore;

// Frame and fixed-step clocks of the engine. Inside a fixed step, DeltaTime()
// gives the fixed step, as game code expects.
class Time {
 public:
  static Time& Current();

  float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : static_cast<float>(_deltaTime); }
  float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
  float FixedDeltaTime() const { return _fixedDeltaTime; }
  float TimeSinceStart() const { return static_cast<float>(_time); }
  double TimeSinceStartAsDouble() const { return _time; }
  double UnscaledTimeSinceStart() const { return _unscaledTime; }
  float FixedTime() const { return static_cast<float>(_fixedTime); }
  int FrameCount() const { return _frameCount; }
  float TimeScale() const { return _timeScale; }
  bool InFixedStep() const { return _inFixedStep; }

  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 0 ? step : _fixedDeltaTime; }

  // A long frame (a stall, a debugger) advances game time by at most this
  // much, which also bounds the fixed steps run to catch up.
  static constexpr double MaximumDeltaTime = 0.1;

 private:
  friend class EngineCore;

  double _deltaTime = 0;
  double _unscaledDeltaTime = 0;
  double _time = 0;
  double _unscaledTime = 0;
  double _fixedTime = 0;
  double _fixedAccumulator = 0;
  float _fixedDeltaTime = 0.02f;
  float _timeScale = 1;
  int _frameCount = 0;
  bool _inFixedStep = false;
};

}  // namespace dots::platform
