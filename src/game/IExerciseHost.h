#pragma once

#include <functional>

#include "layout/Position.h"

namespace dots {

namespace platform {
class SceneObject;
}

// The host learning app's side of a task manager's plain hooks, for a game
// that runs as one of its exercises: where it places its own buttons and
// where it hears that the exercise is done. The stand-alone game has no host.
class IExerciseHost {
 public:
  virtual ~IExerciseHost() = default;
  virtual void InitRepeatAssignmentButton(std::function<void()> action, platform::SceneObject* scene,
                                          Position buttonPosition) = 0;
  virtual void InitHomeButton(platform::SceneObject* scene, Position buttonPosition) = 0;
  virtual void CompleteExercise() = 0;
};

}  // namespace dots
