#pragma once

namespace dots::platform {

class Engine;

// What drives the engine: a window and devices, or a script. One interface,
// one folder per backend.
class Backend {
 public:
  virtual ~Backend() = default;
  // Input, focus, pause, resize and quit requests since the last call.
  virtual void PollEvents(Engine& engine) = 0;
  // Waits until the next frame is due; returns its delta in seconds.
  virtual double WaitForNextFrame(Engine& engine) = 0;
  // Shows the rendered frame; called only for frames that drew something new.
  virtual void Present(Engine& /*engine*/) {}
};

}  // namespace dots::platform
