#pragma once

#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/engine/Backend.h"

namespace dots::platform {

// No window and no devices: every frame lasts exactly one frame delta (the
// target frame rate, 60 fps by default), and input comes from a script of
// events stamped with the game time at which they happen.
class HeadlessBackend final : public Backend {
 public:
  struct ScriptedEvent {
    double time = 0;  // delivered to the first frame that starts at or after this time
    InputEvent event;
  };

  HeadlessBackend(int width = 1920, int height = 1200);

  // 0 or below: follow the application's target frame rate.
  void SetFrameDelta(double seconds) { _frameDelta = seconds; }
  double FrameDelta(const Engine& engine) const;
  void Schedule(double time, const InputEvent& event);
  void Schedule(const std::vector<ScriptedEvent>& events);
  bool ScriptFinished() const { return _next >= _script.size(); }

  void PollEvents(Engine& engine) override;
  double WaitForNextFrame(Engine& engine) override;

 private:
  int _width;
  int _height;
  bool _sized = false;
  double _frameDelta = 0;
  std::vector<ScriptedEvent> _script;
  std::size_t _next = 0;
};

}  // namespace dots::platform
