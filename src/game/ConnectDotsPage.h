#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/CategoryModel.h"
#include "game/CycleListManager.h"
#include "game/GamePageBase.h"
#include "game/TaskModel.h"
#include "input/Pointer.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace dots {

class CategoriesPanel;
class DragHandHint;
class GameTaskDrawer;
class ICaptionStrategy;
class Line;
class OptionsProvider;
class PointerManipulationReporter;

// The puzzle page: plays the puzzles of the category it is navigated to with
// (its internal name), one after another. Next and previous walk them with
// wrap-around and are hidden while a puzzle is in progress; the hand shows the
// first drag when the child has not started after the hint delay; the
// pull-down panel switches category in play.
class ConnectDotsPage : public GamePageBase {
 public:
  static constexpr double DragHandHintDelay = 3.0;
  static constexpr double HandMoveSeconds = 1.8;
  static constexpr double HandBackSeconds = 1.0;
  static constexpr double ReverseIntroDelaySeconds = 2.0;
  static constexpr const char* ReverseIntroSound = "dots_intro_reverse";

  platform::Ref<dots::PointerManipulationReporter> PointerManipulationReporter;
  platform::Ref<dots::CategoriesPanel> CategoriesPanel;
  platform::Ref<dots::GameTaskDrawer> GameTaskDrawer;
  bool NavigationEnable = true;
  platform::Ref<DragHandHint> Hand;
  platform::Ref<platform::SceneObject> HintHandParent;
  platform::Ref<dots::Line> Line;

  void OnNavigatedTo(const std::any& arg) override;
  void OnNavigatedToCompleted() override;
  void OnNavigatedFrom() override;
  void NextTask() override;
  void PrevTask() override;

  const TaskModel* CurrentTask() const;
  // The current puzzle is the category's last.
  bool AtLastTask() const { return _gameTaskListManager && _gameTaskListManager->TheEnd(); }
  // Shows the category's puzzle named `thingName` (a launch straight into a
  // puzzle); an unknown name keeps the current one, with a warning.
  void GoToTask(const std::string& thingName);
  const std::shared_ptr<CategoryModel>& CurrentCategory() const { return _currentCategoryModel; }
  // The hint is waiting or showing.
  bool HintRunning() const { return _hintRoutine.has_value() && IsRoutineRunning(*_hintRoutine); }
  // Raised when a puzzle is complete: its picture shown and its name spoken.
  platform::Event<const TaskModel&> PuzzleCompleted;

 protected:
  void Update() override;

 private:
  void InitTasksFromCurrentCategory();
  void ShowTask();
  void FinishCurrentTask();
  void StepTask(int step);
  void OnPointerManipulation(const std::vector<Pointer>& points);
  void DisableNavigation();
  void EnableNavigation();
  void StartHintTimer();
  void StopHint();
  platform::Routine HintRoutine();
  platform::Routine PlayReverseIntro();

  std::optional<CycleListManager<TaskModel>> _gameTaskListManager;
  std::shared_ptr<CategoryModel> _currentCategoryModel;
  std::shared_ptr<ICaptionStrategy> _dotsCaptionStrategy;
  OptionsProvider* _options = nullptr;
  // Kept after the routine has ended, until StopHint forgets it: the first
  // dot of a puzzle whose hint was shown still stops it.
  std::optional<platform::RoutineHandle> _hintRoutine;
  std::optional<platform::RoutineHandle> _introRoutine;
  std::vector<platform::Ref<platform::SceneObject>> _hiddenButtons;  // by DisableNavigation, until EnableNavigation
};

}  // namespace dots
