#pragma once

#include <vector>

#include "layout/Position.h"

namespace dots {

namespace platform {
class SceneObject;
}

class PageBase;

// What the puzzle page asks for its puzzles. Replaceable: the stand-alone
// game and a host app's exercise mode bring different managers.
class TasksManagerBase {
 public:
  virtual ~TasksManagerBase() = default;

  dots::PageBase* PageBase = nullptr;  // the page that uses this manager

  virtual void SetPageBase(dots::PageBase* page) { PageBase = page; }
  // The stand-alone game leaves the page's buttons as they are.
  virtual void SetNavigationButtons(const std::vector<platform::SceneObject*>& /*buttons*/,
                                    platform::SceneObject* /*scene*/, Position /*homeButtonPosition*/) {}
  virtual void OnGameFinish() {}
};

}  // namespace dots
