/*
 * Owns the started routines and resumes the innermost coroutine of each when its wait is due.
 * Start runs a routine to its first wait, then ResumeFrame and ResumeEndOfFrame drive it until it
 * ends, faults or is stopped. Finish destroys the coroutine but only marks the state. Marked
 * states are erased by Compact, which the passes hold back until _passDepth is 0 so that their
 * indexes and references stay valid.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/log/RunGuarded.h"

namespace dots::platform {

namespace {
constexpr double TimeTolerance = 1e-9;  // frame deltas summed in binary never hit decimals exactly
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = _nextId++;
  state->owner = &owner;
  state->root = handle;
  state->leaf = handle;
  // Attached before the first resume, because a wait without a state records nothing and would not
  // come due.
  handle.promise().state = state.get();
  const RoutineHandle started{state->id};
  RoutineState& running = *state;
  _routines.push_back(std::move(state));
  ++owner._routineCount;
  Resume(running);
  return started;
}

void RoutineScheduler::Resume(RoutineState& state) {
  ++_passDepth;  // the state must outlive its own resumption
  state.running = true;
  state.wait = RoutineWait::None;
  state.leaf.resume();
  state.running = false;
  // The end of a nested routine does not count here; only the root's end completes the chain.
  if (state.stopRequested || state.faulted || state.root.done()) Finish(state);
  if (--_passDepth == 0) Compact();
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  if (state.running) {  // stopped from inside itself: finish once it suspends
    state.stopRequested = true;
    return;
  }
  // Set before destroy, so that a destructor in the coroutine that calls Stop on this routine
  // returns early.
  state.finished = true;
  state.condition = nullptr;
  if (state.root) state.root.destroy();
  state.root = {};
  state.leaf = {};
  if (Component* owner = state.owner.Get()) --owner->_routineCount;
  if (_passDepth == 0) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (const auto& state : _routines) {
    if (state->id == handle.id) {
      Finish(*state);
      // Finish may have compacted the list, so the loop must not go on.
      return;
    }
  }
}

// Matches through the weak handle, so the owner must still count as alive when this is called.
void RoutineScheduler::StopAll(const Component& owner) {
  ++_passDepth;
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    RoutineState& state = *_routines[i];
    if (!state.finished && state.owner.Get() == &owner) Finish(state);
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

// A routine with a pending stop no longer counts as running here, though Count includes it until
// it finishes.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(_routines.begin(), _routines.end(), [&](const auto& state) {
    return state->id == handle.id && !state->finished && !state->stopRequested;
  });
}

int RoutineScheduler::Count() const {
  return static_cast<int>(
      std::count_if(_routines.begin(), _routines.end(), [](const auto& state) { return !state->finished; }));
}

void RoutineScheduler::ResumeFrame(int frame, double time) {
  ++_passDepth;
  // Routines started during the pass are not due yet: they waited in this frame.
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    // A routine resumed here may start others and make the list reallocate. The index and the
    // separately allocated state survive that.
    RoutineState& state = *_routines[i];
    // Even a wait of zero seconds made in frame 5 resumes in frame 6 at the earliest.
    if (state.finished || state.running || state.suspendFrame >= frame) continue;
    bool due = false;
    switch (state.wait) {
      case RoutineWait::NextFrame:
        due = frame >= state.wakeFrame;
        break;
      case RoutineWait::Seconds:
        // Ten deltas of 0.1 sum to 0.9999999999999999, so without the tolerance a wait of 1 second
        // would take one more frame.
        due = time + TimeTolerance >= state.wakeTime;
        break;
      case RoutineWait::Condition: {
        bool failed = true;
        RunGuarded(
            [&] {
              due = state.condition();
              failed = false;
            },
            [] { return "Routine condition"; });
        // A condition that throws ends its routine instead of being tried again each frame.
        if (failed) {
          Finish(state);
          continue;
        }
        break;
      }
      case RoutineWait::None:
      case RoutineWait::EndOfFrame:
        break;
    }
    if (due) {
      state.condition = nullptr;
      Resume(state);
    }
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame(int frame) {
  ++_passDepth;
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    RoutineState& state = *_routines[i];
    // A routine that waits again from here has its wakeFrame one ahead, so it is left for the next
    // frame's end.
    if (!state.finished && !state.running && state.wait == RoutineWait::EndOfFrame && frame >= state.wakeFrame) {
      Resume(state);
    }
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

void RoutineScheduler::Clear() {
  ++_passDepth;
  for (std::size_t i = 0; i < _routines.size(); ++i) Finish(*_routines[i]);
  --_passDepth;
  Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(_routines, [](const auto& state) { return state->finished; });
}

}  // namespace dots::platform
