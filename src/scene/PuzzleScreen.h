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
#include "navigation/PageBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace dots {

namespace ui {
class UILabel;
class UIPanel;
class UITexture;
class UIWidget;
}  // namespace ui

class GameTaskDrawer;
class PointerManipulationReporter;

// The puzzle screen: a full-screen background, the puzzle area fitted to the
// window (design ratio kept), the picture, the drawer and the touch area.
// Right / Left walk the category's puzzles, Down / Up the categories (both
// wrap). It is the start page until the menus and the puzzle page exist; it
// takes touches and keys only while it runs (from OnNavigatedToCompleted,
// that is once the app has started, until it is left).
class PuzzleScreen : public PageBase {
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
    platform::Ref<ui::UILabel> message;  // says so when there is nothing to play
  };

  // Where to start: a category's internal name and, optionally, a puzzle name.
  std::string StartCategory;
  std::string StartPuzzle;
  // For runs nobody watches (headless, autoplay): with no puzzle to play,
  // quit with ExitStatus::BadStart instead of showing the message forever.
  bool QuitWhenNothingToPlay = false;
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
  // Shown and started: touches and keys reach the puzzle.
  bool IsRunning() const { return _running; }
  void OnNavigatedToCompleted() override;
  void OnNavigatedFrom() override;
  // No category has a puzzle (no catalogue, a damaged one, or only empty categories).
  bool NothingToPlay() const { return _nothingToPlay; }
  static constexpr const char* NothingToPlayText =
      "There are no puzzles to play.\nThe game's files are missing or damaged.";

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
  void ShowNothingToPlay(const std::string& why);

  DotsTasksManager _tasksManager;
  std::shared_ptr<CategoryModel> _category;
  std::optional<CycleListManager<TaskModel>> _tasks;
  std::shared_ptr<ICaptionStrategy> _strategy;
  int _screenWidth = 0;
  int _screenHeight = 0;
  bool _nothingToPlay = false;
  bool _running = false;
};

}  // namespace dots
