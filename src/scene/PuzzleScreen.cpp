/*
 * Runs the puzzle page: it chooses where to start, keeps the current category's puzzles as a list
 * with an index, and hands the current one to the drawer. Start wires the events, lays the page
 * out and enters a category through ShowCategory, as the category steps do; StepTask moves within
 * the list. Both clear the drawer before the list or index changes, and both end in ShowTask.
 * Update compares the window's size on each frame and reads the arrow keys while _running is set;
 * the same flag gates the pointer input.
 */
#include "scene/PuzzleScreen.h"

#include <algorithm>

#include "game/Application.h"
#include "game/Dot.h"
#include "game/GameTaskDrawer.h"
#include "game/PuzzleCatalogue.h"
#include "input/PointerManipulationReporter.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "scene/ExitStatus.h"

namespace dots {

using platform::KeyCode;
using platform::Vector3;
using platform::Vector4;

GameTaskDrawer* PuzzleScreen::Drawer() const { return Scene.drawer.Get(); }

const TaskModel* PuzzleScreen::CurrentTask() const {
  // Null until the first category is shown and while its list is empty, so callers test the
  // result.
  if (!_tasks || _tasks->Items().empty()) return nullptr;
  return _tasks->CurrentEntry();
}

int PuzzleScreen::PuzzleCount() {
  // One read of the catalogue, each puzzle counted once.
  const auto root = PuzzleCatalogue::Load(PuzzleCatalogue::MainPath);
  // A catalogue that does not load counts as no puzzles.
  if (!root) return 0;
  std::vector<TaskModel> tasks;
  // AppendTasks adds to the same vector for each category in turn, so its final size is the total.
  // The list on screen is not touched.
  for (const auto& category : PuzzleCatalogue::Categories(*root, PuzzleCatalogue::MainPath)) {
    PuzzleCatalogue::AppendTasks(category, category.name, PuzzleCatalogue::MainPath, tasks);
  }
  return static_cast<int>(tasks.size());
}

void PuzzleScreen::Start() {
  // Reporter and drawer are both optional here: a scene without one of them still starts.
  if (PointerManipulationReporter* reporter = Scene.reporter.Get()) {
    reporter->Manipulated.Add(*this, "puzzle", [this](platform::Object*, const std::vector<Pointer>& points) {
      OnPointerManipulation(points);
    });
  }
  if (GameTaskDrawer* drawer = Drawer()) {
    // The task is looked up when the puzzle completes, not when the handler is set, so one handler
    // serves every puzzle shown later.
    drawer->OnPuzzleComplete = [this] {
      if (const TaskModel* task = CurrentTask()) PuzzleCompleted.Raise(*task);
    };
  }
  // Also records the window's size, so Update lays out again only after a change.
  Layout();

  const auto& categories = CategoryModel::Categories();
  if (categories.empty()) {
    ShowNothingToPlay("the catalogue has no categories");
    return;
  }
  // The first category stays the choice when StartCategory is empty or unknown.
  std::shared_ptr<CategoryModel> start = categories.front();
  if (!StartCategory.empty()) {
    if (auto named = _tasksManager.GetCategory(StartCategory)) {
      start = named;
    } else {
      platform::Log::Warning("PuzzleScreen: there is no category \"" + StartCategory + "\"; starting with \"" +
                             start->InternalName + "\"");
    }
  }
  // Fetched before the search because the index counts within this very list: a StartPuzzle found
  // third gives 2. The list is then moved into ShowCategory and is not used here again.
  std::vector<TaskModel> tasks = _tasksManager.GetTasks(*start);
  std::int32_t index = 0;
  if (!StartPuzzle.empty()) {
    const auto found =
        std::find_if(tasks.begin(), tasks.end(), [&](const TaskModel& task) { return task.ThingName == StartPuzzle; });
    if (found != tasks.end()) {
      index = static_cast<std::int32_t>(found - tasks.begin());
    } else {
      platform::Log::Warning("PuzzleScreen: category \"" + start->InternalName + "\" has no puzzle \"" + StartPuzzle +
                             "\"; starting with its first");
    }
  }
  ShowCategory(start, std::move(tasks), index);
  // ShowCategory has set _category even for an empty list, so the search goes on from the category
  // after it.
  if (CurrentTask() == nullptr) StepCategory(1);  // a category without puzzles has nothing to show
  if (CurrentTask() == nullptr) ShowNothingToPlay("no category has a puzzle");
}

// A parent or a tester sees why the screen is empty, and unwatched runs end.
void PuzzleScreen::ShowNothingToPlay(const std::string& why) {
  _nothingToPlay = true;
  platform::Log::Error("PuzzleScreen: " + why + "; there is nothing to play (assets folder \"" +
                       platform::ResourceStore::Current().Root().string() + "\")");
  // The text goes in before the label's object is switched on.
  if (ui::UILabel* message = Scene.message.Get()) {
    message->text = NothingToPlayText;
    message->Owner().SetActive(true);
  }
  if (QuitWhenNothingToPlay) platform::Application::Current().Quit(ExitStatus::BadStart);
}

void PuzzleScreen::ShowCategory(const std::shared_ptr<CategoryModel>& category, std::vector<TaskModel> tasks,
                                std::int32_t index) {
  // The drawer lets go of the old puzzle while its list still exists; the next lines replace that
  // list.
  FinishCurrentTask();
  _category = category;
  // Captions follow the options at every category entry.
  _tasks.emplace(std::move(tasks), index);
  // The strategy must be chosen before ShowTask, which passes it to the drawer. Without app
  // options, default ones decide.
  if (const OptionsProvider* options = Application::AppOptions.get()) {
    _strategy = _tasksManager.GetValuesType(*options);
  } else {
    _strategy = _tasksManager.GetValuesType(OptionsProvider{});
  }
  ShowTask();
}

void PuzzleScreen::ShowTask() {
  GameTaskDrawer* drawer = Drawer();
  const TaskModel* task = CurrentTask();
  // An empty list ends here with nothing drawn, which lets Start enter a category without puzzles
  // and look further afterwards.
  if (drawer == nullptr || task == nullptr || _category == nullptr) return;
  drawer->InitWithTaskModel(*task, _strategy);
  drawer->DrawTask(_category->InternalName);
  // Layout sized only the lines present when it ran, so those of the new puzzle get their width
  // here.
  SizeLines();
}

void PuzzleScreen::FinishCurrentTask() {
  if (GameTaskDrawer* drawer = Drawer()) {
    drawer->Clear();
    drawer->UnloadTask();
  }
}

void PuzzleScreen::NextTask() { StepTask(1); }
void PuzzleScreen::PrevTask() { StepTask(-1); }

// The list manager wraps (and says so) past either end.
void PuzzleScreen::StepTask(int step) {
  if (!_tasks || _tasks->Items().empty()) return;
  FinishCurrentTask();
  // The index may be one outside the list for a moment: from 0, a step of -1 passes -1. The log
  // below reads it back after the wrap.
  _tasks->SetIndex(_tasks->Index() + step);
  ShowTask();
  if (const TaskModel* task = CurrentTask()) {
    platform::Log::Info("Task number " + std::to_string(_tasks->Index()) + " " + task->ThingName + " (" +
                        task->CategoryName);
  }
}

void PuzzleScreen::NextCategory() { StepCategory(1); }

void PuzzleScreen::NextPuzzle() {
  // NextTask alone would wrap inside the category; the check turns the last puzzle into a step to
  // the next category.
  if (_tasks && !_tasks->Items().empty() && !_tasks->TheEnd()) {
    NextTask();
  } else {
    NextCategory();
  }
}
void PuzzleScreen::PrevCategory() { StepCategory(-1); }

// To the next category (in the step's direction) that has puzzles.
void PuzzleScreen::StepCategory(int step) {
  const auto& categories = CategoryModel::Categories();
  if (categories.empty()) return;
  const int count = static_cast<int>(categories.size());
  // Stays 0 when _category is not in the list, so a forward step then tries the second category
  // first.
  int current = 0;
  for (int i = 0; i < count; ++i) {
    if (categories[i] == _category) current = i;
  }
  // The last round comes back to the current category, so if it alone has puzzles it starts over
  // at its first. If none has any, the screen keeps what it shows.
  for (int tried = 1; tried <= count; ++tried) {
    // The remainder of a negative number is negative in C++, hence the added count: with 4
    // categories, from 0 with step -1, -1 % 4 is -1, plus 4 is 3, the last one.
    const auto& candidate = categories[((current + step * tried) % count + count) % count];
    if (std::vector<TaskModel> tasks = _tasksManager.GetTasks(*candidate); !tasks.empty()) {
      ShowCategory(candidate, std::move(tasks), 0);
      return;
    }
    platform::Log::Warning("PuzzleScreen: category \"" + candidate->InternalName + "\" has no puzzles; skipped");
  }
}

void PuzzleScreen::Update() {
  PageBase::Update();
  const platform::Screen& screen = platform::Screen::Current();
  // Stands before the _running check, so a resize under the splash or during a slide is followed
  // too.
  if (screen.Width() != _screenWidth || screen.Height() != _screenHeight) Layout();
  if (!_running) return;
  const platform::Input& input = platform::Input::Current();
  if (input.GetKeyDown(KeyCode::Right)) NextTask();
  if (input.GetKeyDown(KeyCode::Left)) PrevTask();
  if (input.GetKeyDown(KeyCode::Down)) NextCategory();
  if (input.GetKeyDown(KeyCode::Up)) PrevCategory();
}

void PuzzleScreen::OnNavigatedToCompleted() {
  PageBase::OnNavigatedToCompleted();
  _running = true;
}

void PuzzleScreen::OnNavigatedFrom() {
  // Cleared before the base handler runs, so input is already shut off while the page is being
  // left.
  _running = false;
  PageBase::OnNavigatedFrom();
}

void PuzzleScreen::OnPointerManipulation(const std::vector<Pointer>& points) {
  // Under the splash, or sliding away, the puzzle is not the child's to play.
  if (points.empty() || !_running) return;
  // The first pointer alone plays; further fingers are ignored.
  if (GameTaskDrawer* drawer = Drawer()) drawer->PointerManipulationHandler(points[0], nullptr);
}

void PuzzleScreen::Layout() {
  const platform::Screen& screen = platform::Screen::Current();
  _screenWidth = screen.Width();
  _screenHeight = screen.Height();
  const float width = static_cast<float>(_screenWidth);
  const float height = static_cast<float>(_screenHeight);

  if (ui::UITexture* background = Scene.background.Get()) {
    // Covers the whole window, cropping the picture's sides or top and bottom.
    const float cover = std::max(width / BackgroundWidth, height / BackgroundHeight);
    // The added 1 makes up for the cut to whole pixels, which could leave a thin gap at an edge. A
    // 1600 x 1200 window gives cover 1 and 1921 x 1201, with the sides cropped.
    background->SetDimensions(static_cast<int>(BackgroundWidth * cover + 1),
                              static_cast<int>(BackgroundHeight * cover + 1));
  }
  // The smaller ratio wins, so the whole area stays visible: 1600 x 1200 gives 0.853, an area of
  // 1600 x 960 with bars above and below.
  const float fit = std::min(width / PictureWidth, height / PictureHeight);
  if (ui::UIWidget* area = Scene.area.Get()) {
    // The size stays in design units and the scale alone does the fitting, so what lies under the
    // area needs no change on a resize.
    area->SetDimensions(PictureWidth, PictureHeight);
    area->Owner().SetLocalPosition(Vector3::Zero());
    area->Owner().SetLocalScale(Vector3(fit, fit, 1.0f));
  }
  if (ui::UILabel* message = Scene.message.Get()) {
    // Large enough to read from a step away, and wrapped inside the window.
    message->fontSize = std::max(16, _screenHeight / 16);
    message->SetDimensions(std::max(1, _screenWidth * 8 / 10), message->height);
  }
  // Touches count over the puzzle area only, not in the bars beside it.
  if (ui::UIPanel* touch = Scene.touchPanel.Get()) {
    // Takes the area's size after fitting, so it must be set again whenever fit changes.
    touch->baseClipRegion = Vector4(0.0f, 0.0f, PictureWidth * fit, PictureHeight * fit);
  }
  SizeLines();
}

// A line unit is half the screen height, as for a camera that shows two units top to bottom.
void PuzzleScreen::SizeLines() {
  GameTaskDrawer* drawer = Drawer();
  if (drawer == nullptr) return;
  const float unit = static_cast<float>(platform::Screen::Current().Height()) * 0.5f;
  // The list holds references that can outlive their dots, so each dot and its line is tested
  // before use. A screen 1200 high gives a unit of 600.
  for (const auto& dot : drawer->PointsList) {
    if (Dot* alive = dot.Get()) {
      if (ui::LineRenderer* line = alive->MyLineRenderer.Get()) line->widthMultiplier = unit;
    }
  }
}

}  // namespace dots
