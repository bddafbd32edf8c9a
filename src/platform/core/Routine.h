#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Ref.h"

namespace dots::platform {

class Component;

enum class RoutineWait { None, NextFrame, Seconds, EndOfFrame, Condition };

// Bookkeeping of one started routine, shared by the nested routines it awaits.
struct RoutineState {
  std::uint64_t id = 0;
  Ref<Component> owner;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the innermost routine, suspended on a wait
  RoutineWait wait = RoutineWait::None;
  int suspendFrame = 0;
  int wakeFrame = 0;
  double wakeTime = 0;
  std::function<bool()> condition;
  bool running = false;
  bool stopRequested = false;
  bool faulted = false;
  bool finished = false;
};

// Identifies a started routine, for stopping it.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// A routine: a coroutine that waits for frames, game time, the end of the
// frame, a condition, or another routine. It is started by a component and
// bound to it and its scene object (Component::StartRoutine).
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const;
  };

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // Awaiting a routine from a routine runs it to its end before going on.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// co_await NextFrame(): resume in the next frame, after Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitForSeconds(s): resume once s seconds of game time have passed
// (in a later frame, even for zero).
struct WaitForSeconds {
  double seconds = 0;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitForEndOfFrame(): resume after this frame has been rendered.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): go on at once when pred holds, otherwise check it
// once per frame, after Update.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> pred) : condition(std::move(pred)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle handle) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace dots::platform
