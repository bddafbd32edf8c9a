/*
 * Connects coroutines to the scheduler through the RoutineState that a chain of nested routines
 * shares. Each wait records the suspended coroutine as leaf, the kind of wait and when it is due,
 * and RoutineScheduler reads these to resume it. Awaiting a routine starts it at once, and its end
 * jumps back to the parent.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EngineCore.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

void Suspend(Routine::Handle handle, RoutineWait wait) {
  RoutineState* state = handle.promise().state;
  if (state == nullptr) return;
  const Time& time = EngineCore::Current().GetTime();
  state->leaf = handle;
  state->wait = wait;
  state->suspendFrame = time.FrameCount();
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  const promise_type& promise = finished.promise();
  const bool faulted = promise.state != nullptr && promise.state->faulted;
  // After a fault the parent is not resumed. Control returns to the scheduler, which finishes the
  // whole chain.
  if (promise.continuation && !faulted) return promise.continuation;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const {
  std::string where = "Routine";
  if (state != nullptr) {
    state->faulted = true;
    if (Component* owner = state->owner.Get()) where += " of \"" + owner->Owner().Name() + "\"";
  }
  // Rethrowing is how the handlers below learn the type of the exception in flight.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(where + ": " + e.what());
  } catch (...) {
    Log::Error(where + ": unknown exception");
  }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  // Must be set before the child starts, since its own waits find the scheduler's state through
  // it.
  _handle.promise().state = parent.promise().state;
  _handle.promise().continuation = parent;
  return _handle;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
  Suspend(handle, RoutineWait::NextFrame);
  if (RoutineState* state = handle.promise().state) state->wakeFrame = state->suspendFrame + 1;
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept {
  Suspend(handle, RoutineWait::Seconds);
  if (RoutineState* state = handle.promise().state) {
    state->wakeTime = EngineCore::Current().GetTime().TimeSinceStartAsDouble() + seconds;
  }
}

void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const noexcept {
  Suspend(handle, RoutineWait::EndOfFrame);
  if (RoutineState* state = handle.promise().state) {
    // Waiting again from the end of a frame means the end of the next one.
    state->wakeFrame = state->suspendFrame + (EngineCore::Current().InEndOfFrame() ? 1 : 0);
  }
}

void WaitUntil::await_suspend(Routine::Handle handle) noexcept {
  Suspend(handle, RoutineWait::Condition);
  // Reached only when the condition did not hold at first, so from here the scheduler's copy is
  // the one checked.
  if (RoutineState* state = handle.promise().state) state->condition = std::move(condition);
}

}  // namespace dots::platform
