#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/CategoryModel.h"
#include "game/CycleListManager.h"
#include "game/DotsTasksManager.h"
#include "game/ICaptionStrategy.h"
#include "game/TaskModel.h"
#include "input/Pointer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace dots {

namespace ui {
class UIPanel;
class UITexture;
class UIWidget;
}  // namespace ui

class GameTaskDrawer;
class PointerManipulationReporter;

// The puzzle screen: a full-screen background, the puzzle area fitted to the
// window (design ratio kept), the picture, the drawer and the touch area.
// Right / Left walk the category's puzzles, Down / Up the categories (both
// wrap). It stands in for the puzzle page until the page layer exists.
class PuzzleScreen : public platform::Component {
 public:
  static constexpr int PictureWidth = 1875;  // the design area at 1.5 pixels per unit
  static constexpr int PictureHeight = 1125;
  static constexpr int BackgroundWidth = 1920;
  static constexpr int BackgroundHeight = 1200;

  struct Parts {
    platform::Ref<ui::UITexture> background;
    platform::Ref<ui::UIWidget> area;
    platform::Ref<ui::UITexture> picture;
    platform::Ref<ui::UIPanel> touchPanel;
    platform::Ref<PointerManipulationReporter> reporter;
    platform::Ref<GameTaskDrawer> drawer;
  };

  // Where to start: a category's internal name and, optionally, a puzzle name.
  std::string StartCategory;
  std::string StartPuzzle;
  Parts Scene;

  // Raised when a puzzle is complete: its picture shown and its name spoken.
  platform::Event<const TaskModel&> PuzzleCompleted;

  void NextTask();
  void PrevTask();
  void NextCategory();
  void PrevCategory();
  // The next puzzle of the category, or the first of the next category after its last.
  void NextPuzzle();

  GameTaskDrawer* Drawer() const;
  const TaskModel* CurrentTask() const;
  const std::shared_ptr<CategoryModel>& CurrentCategory() const { return _category; }
  // Every puzzle of every category, once.
  int PuzzleCount();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowCategory(const std::shared_ptr<CategoryModel>& category, std::vector<TaskModel> tasks, std::int32_t index);
  void StepTask(int step);
  void StepCategory(int step);
  void ShowTask();
  void FinishCurrentTask();
  void Layout();
  void SizeLines();
  void OnPointerManipulation(const std::vector<Pointer>& points);

  DotsTasksManager _tasksManager;
  std::shared_ptr<CategoryModel> _category;
  std::optional<CycleListManager<TaskModel>> _tasks;
  std::shared_ptr<ICaptionStrategy> _strategy;
  int _screenWidth = 0;
  int _screenHeight = 0;
};

}  // namespace dots
