#pragma once

namespace dots::platform {

class Application;

// SIGTERM and SIGINT as a request to stop: the handler only notes the
// signal (async-signal-safe), and the backends' PollEvents turn it into the
// application's quit, so the run ends as when the window is closed: logs
// flushed, settings stored, status 0. A second signal while stopping ends the
// process at once, in case stopping hangs.
class StopSignals {
 public:
  // Installs the handlers (and has a closed pipe fail a write, not end the
  // process); installing again does nothing.
  static void Install();
  // The signal that asked to stop, or 0.
  static int Received();
  // For PollEvents: after a stop signal, logs it and asks `application` to quit.
  static void Forward(Application& application);
  // Forgets a received signal and puts back the handlers (for tests).
  static void Reset();
};

}  // namespace dots::platform
