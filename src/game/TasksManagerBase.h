#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/IExerciseHost.h"
#include "layout/Position.h"

namespace dots {

namespace platform {
class SceneObject;
}

class PageBase;

// What the puzzle page asks for its puzzles. Replaceable: the stand-alone
// game and a host app's exercise mode bring different managers. The hooks
// are where a host app attaches its own controls; the stand-alone game's do
// nothing.
class TasksManagerBase {
 public:
  virtual ~TasksManagerBase() = default;

  dots::PageBase* PageBase = nullptr;  // the page that uses this manager
  // The host app running the game as its exercise; the plain hooks reach it. None in the stand-alone game.
  std::shared_ptr<IExerciseHost> Host;

  void InitRepeatAssignmentButton(std::function<void()> action, platform::SceneObject* scene, Position buttonPosition) {
    if (Host) Host->InitRepeatAssignmentButton(std::move(action), scene, buttonPosition);
  }
  virtual void SetRepeatAssignmentButton(platform::SceneObject* /*existingButton*/, std::function<void()> /*action*/,
                                         platform::SceneObject* /*scene*/, Position /*buttonPosition*/) {}
  // RepeatAssignmentInteractable (write only).
  virtual void SetRepeatAssignmentInteractable(bool /*interactable*/) {}
  void InitHomeButton(platform::SceneObject* scene, Position buttonPosition) {
    if (Host) Host->InitHomeButton(scene, buttonPosition);
  }
  // The stand-alone game leaves the page's buttons as they are.
  virtual void SetNavigationButtons(const std::vector<platform::SceneObject*>& /*buttons*/,
                                    platform::SceneObject* /*scene*/, Position /*homeButtonPosition*/) {}
  // The page's puzzle is complete (its picture shown and its name spoken).
  virtual void OnGameFinish() {}
  void CompleteExercise() {
    if (Host) Host->CompleteExercise();
  }
  virtual void SetPageBase(dots::PageBase* page) { PageBase = page; }
};

}  // namespace dots
