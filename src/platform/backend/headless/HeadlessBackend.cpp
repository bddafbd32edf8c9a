/*
 * Runs the engine on a computed time step with input from a script. Before a frame, PollEvents
 * pushes the events due by that frame's start, which it predicts with FrameDelta, the same step
 * that WaitForNextFrame returns. _next divides the script into events already pushed and those
 * still waiting.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/backend/posix/StopSignals.h"
#include "platform/engine/Engine.h"

namespace dots::platform {

namespace {
constexpr double DefaultFrameDelta = 1.0 / 60.0;
constexpr double TimeTolerance = 1e-9;
}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height) : _width(width), _height(height) {}

double HeadlessBackend::FrameDelta(const Engine& engine) const {
  // A positive _frameDelta wins, then the application's target rate (50 fps gives 0.02 s), then
  // 1/60 s.
  if (_frameDelta > 0) return _frameDelta;
  const int fps = engine.GetApplication().TargetFrameRate();
  return fps > 0 ? 1.0 / fps : DefaultFrameDelta;
}

void HeadlessBackend::Schedule(double time, const InputEvent& event) { Schedule({ScriptedEvent{time, event}}); }

void HeadlessBackend::Schedule(const std::vector<ScriptedEvent>& events) {
  // Only the part from _next on is sorted again, so pushed events are not repeated. An event added
  // with a time already past goes out at the next poll.
  _script.insert(_script.end(), events.begin(), events.end());
  // Stable, so events at the same time keep their order.
  std::stable_sort(_script.begin() + static_cast<std::ptrdiff_t>(_next), _script.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
}

void HeadlessBackend::PollEvents(Engine& engine) {
  StopSignals::Forward(engine.GetApplication());
  if (!_sized) {
    engine.GetScreen().SetSize(_width, _height);
    _sized = true;
  }
  // The coming frame starts at the current time plus one delta.
  const double frameStart = engine.GetTime().TimeSinceStartAsDouble() + FrameDelta(engine);
  // The tolerance absorbs rounding in summed frame times, which could otherwise delay an event by
  // a frame.
  while (_next < _script.size() && _script[_next].time <= frameStart + TimeTolerance) {
    engine.GetInput().Push(_script[_next].event);
    ++_next;
  }
}

double HeadlessBackend::WaitForNextFrame(Engine& engine) { return FrameDelta(engine); }

}  // namespace dots::platform
