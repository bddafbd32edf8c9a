#pragma once

#include <memory>

namespace dots {

class DotsTasksManager;

// What a host learning app reaches on the game's puzzle page to run it as an
// exercise: the task manager that gives it its puzzle and captions.
class IModule {
 public:
  virtual ~IModule() = default;
  // The page plays with this manager from its next entry on.
  virtual void SetTasksManager(std::shared_ptr<DotsTasksManager> tasksManager) = 0;
};

}  // namespace dots
