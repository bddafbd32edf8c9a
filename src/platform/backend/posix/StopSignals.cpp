#include "platform/backend/posix/StopSignals.h"

#include <signal.h>

#include <atomic>
#include <csignal>
#include <string>

#include "platform/core/Application.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

// Read by the engine thread, written by the handler on whatever thread the
// signal lands.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch lock-free atomics");
bool installed = false;

extern "C" void NoteStopSignal(int signal) { received.store(signal, std::memory_order_relaxed); }

constexpr int Signals[] = {SIGTERM, SIGINT};

}  // namespace

void StopSignals::Install() {
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // Once noted, the next one of the same kind takes its default course.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : Signals) sigaction(signal, &action, nullptr);
  // A reader that went away (a host that closed its end of the exercise's
  // report) makes a write fail instead of ending the game on the spot.
  std::signal(SIGPIPE, SIG_IGN);
}

int StopSignals::Received() { return received.load(std::memory_order_relaxed); }

void StopSignals::Forward(Application& application) {
  const int signal = Received();
  if (signal == 0 || application.QuitRequested()) return;
  const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : std::to_string(signal);
  Log::Info("Stopping: " + name + " received");
  application.Quit();
}

void StopSignals::Reset() {
  received.store(0, std::memory_order_relaxed);
  if (!installed) return;
  installed = false;
  for (const int signal : Signals) std::signal(signal, SIG_DFL);
  std::signal(SIGPIPE, SIG_DFL);
}

}  // namespace dots::platform
