#pragma once

#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace dots::platform {

class Component;

// Runs the routines of the engine: resumes them in the frame phase their wait
// names and abandons them when their component or scene object goes away.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine until its first wait.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  int Count() const;

  // After Update: next-frame, seconds and condition waits.
  void ResumeFrame(int frame, double time);
  // After rendering.
  void ResumeEndOfFrame(int frame);
  void Clear();

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> _routines;
  std::uint64_t _nextId = 1;
  int _passDepth = 0;
};

}  // namespace dots::platform
