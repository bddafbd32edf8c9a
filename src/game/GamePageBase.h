#pragma once

#include <memory>

#include "game/IModule.h"
#include "navigation/PageBase.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace dots {

class DotsTasksManager;

// A page that plays puzzles: its next, previous and home buttons and the task
// manager that gives it the puzzles (the stand-alone game's or a host app's).
class GamePageBase : public PageBase, public IModule {
 public:
  platform::Ref<platform::SceneObject> NextButton;
  platform::Ref<platform::SceneObject> PrevButton;
  platform::Ref<platform::SceneObject> HomeButton;
  std::shared_ptr<dots::DotsTasksManager> DotsTasksManager;

  void SetTasksManager(std::shared_ptr<dots::DotsTasksManager> tasksManager) final {
    DotsTasksManager = std::move(tasksManager);
  }
  virtual void NextTask() = 0;
  virtual void PrevTask() = 0;

 protected:
  // Gives the next and previous buttons their task buttons when they have none.
  void Start() override;
};

}  // namespace dots
