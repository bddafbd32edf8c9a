/*
 * Runs one puzzle after another during a visit to the page. Navigation resolves a category name,
 * wires the drawer, pointer and panel callbacks, builds a cyclic task list and shows its first
 * puzzle; later changes clear the drawer, move the index or rebuild the list, then show again.
 * Pointer reports go to the drawer, whose callbacks hide and restore the buttons. A timed hint
 * routine works on the same dots, so it is stopped before a new puzzle is laid out and before the
 * page is left.
 */
#include "game/ConnectDotsPage.h"

#include <string>

#include "game/Application.h"
#include "game/CategoriesPanel.h"
#include "game/Dot.h"
#include "game/DotsTasksManager.h"
#include "game/GameTaskDrawer.h"
#include "game/ICaptionStrategy.h"
#include "game/Line.h"
#include "hints/DragHandHint.h"
#include "input/PointerManipulationReporter.h"
#include "layout/Position.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "sound/MediaPlayerBase.h"

namespace dots {

using platform::Vector2;
using platform::Vector3;

// Null until a category has been loaded, and also when that category has no puzzles, so callers
// check it.
const TaskModel* ConnectDotsPage::CurrentTask() const {
  return _gameTaskListManager ? _gameTaskListManager->CurrentEntry() : nullptr;
}

void ConnectDotsPage::OnNavigatedTo(const std::any& arg) {
  GamePageBase::OnNavigatedTo(arg);
  if (DotsTasksManager == nullptr) DotsTasksManager = std::make_shared<dots::DotsTasksManager>();
  DotsTasksManager->SetPageBase(this);
  DotsTasksManager->SetNavigationButtons({NextButton.Get(), PrevButton.Get(), HomeButton.Get()}, &Owner(),
                                         Position::LeftTop);
  // The pointer form of any_cast gives null for an empty argument or another type where the
  // reference form would throw; both cases then look up an empty name.
  const std::string* name = std::any_cast<std::string>(&arg);
  _currentCategoryModel = DotsTasksManager->GetCategory(name != nullptr ? *name : std::string());
  if (_currentCategoryModel == nullptr) {
    // Nothing named (or an unknown name): the first category with puzzles, so the child has something to play.
    platform::Log::Warning("ConnectDotsPage: there is no category \"" + (name != nullptr ? *name : std::string()) +
                           "\"; showing the first");
    // Takes the first category in catalogue order that has tasks. If none has, the category stays
    // null and ShowTask draws nothing.
    for (const auto& category : CategoryModel::Categories()) {
      if (!DotsTasksManager->GetTasks(*category).empty()) {
        _currentCategoryModel = category;
        break;
      }
    }
  }
  if (dots::GameTaskDrawer* drawer = GameTaskDrawer.Get()) {
    // The two callbacks form a pair: a dot click hides the buttons, completion brings them back
    // before listeners hear of it.
    drawer->OnDotClick = [this] { DisableNavigation(); };
    drawer->OnPuzzleComplete = [this] {
      EnableNavigation();
      // The moment a host app hears that its exercise is done.
      if (DotsTasksManager != nullptr) DotsTasksManager->OnGameFinish();
      if (const TaskModel* task = CurrentTask()) PuzzleCompleted.Raise(*task);
    };
  }
  if (dots::PointerManipulationReporter* reporter = PointerManipulationReporter.Get()) {
    // Registered under this page and name; OnNavigatedFrom must remove it with the same pair.
    reporter->Manipulated.Add(*this, "puzzle page", [this](platform::Object*, const std::vector<Pointer>& points) {
      OnPointerManipulation(points);
    });
  }
  // A puzzle left unfinished when the page was left is gone: the new one starts with its buttons.
  EnableNavigation();
  if (dots::CategoriesPanel* panel = CategoriesPanel.Get()) {
    // The order matters: the old puzzle is cleared from the drawer while its task list still
    // exists, and only then is the list rebuilt for the new category.
    panel->OnChangeCategory = [this](const std::shared_ptr<CategoryModel>& category) {
      _currentCategoryModel = category;
      FinishCurrentTask();
      // The puzzle that was in progress is over: without this the new one
      // would start with its buttons hidden and a back key that does nothing.
      EnableNavigation();
      InitTasksFromCurrentCategory();
      ShowTask();
    };
    panel->Owner().SetActive(true);
    panel->InitPanel();
  }
  InitTasksFromCurrentCategory();
  ShowTask();
}

void ConnectDotsPage::InitTasksFromCurrentCategory() {
  _options = Application::AppOptions.get();
  // Dropped before the early return, so without a category no tasks of an earlier one remain
  // reachable.
  _gameTaskListManager.reset();
  if (_currentCategoryModel == nullptr) return;
  if (dots::CategoriesPanel* panel = CategoriesPanel.Get()) panel->SelectIcon(_currentCategoryModel);
  _gameTaskListManager.emplace(DotsTasksManager->GetTasks(*_currentCategoryModel), 0);
  if (_options != nullptr) {
    _dotsCaptionStrategy = DotsTasksManager->GetValuesType(*_options);
  } else {
    // Without app options the caption strategy is chosen from a default-constructed provider, so
    // the page can still draw.
    const OptionsProvider defaults;
    _dotsCaptionStrategy = DotsTasksManager->GetValuesType(defaults);
  }
}

void ConnectDotsPage::ShowTask() {
  // The hint goes first because stopping it looks up a dot by index in the drawer's list, which
  // must not yet be the new puzzle's.
  StopHint();
  dots::GameTaskDrawer* drawer = GameTaskDrawer.Get();
  const TaskModel* task = CurrentTask();
  if (drawer == nullptr || task == nullptr || _currentCategoryModel == nullptr) return;
  drawer->InitWithTaskModel(*task, _dotsCaptionStrategy);
  drawer->DrawTask(_currentCategoryModel->InternalName);
  StartHintTimer();
}

void ConnectDotsPage::FinishCurrentTask() {
  if (dots::GameTaskDrawer* drawer = GameTaskDrawer.Get()) {
    drawer->Clear();
    drawer->UnloadTask();
  }
}

void ConnectDotsPage::NextTask() { StepTask(1); }
void ConnectDotsPage::PrevTask() { StepTask(-1); }

// Moves by one and relies on SetIndex to wrap: with five puzzles, 4 + 1 = 5 becomes 0 and 0 - 1
// becomes 4. In a category with a single puzzle, either step shows that puzzle again from the
// start.
void ConnectDotsPage::StepTask(int step) {
  if (!_gameTaskListManager) return;
  FinishCurrentTask();
  _gameTaskListManager->SetIndex(_gameTaskListManager->Index() + step);
  ShowTask();
  if (const TaskModel* task = CurrentTask()) {
    platform::Log::Info("Task number " + std::to_string(_gameTaskListManager->Index()) + " " + task->ThingName + " (" +
                        task->CategoryName);
  }
}

void ConnectDotsPage::GoToTask(const std::string& thingName) {
  if (!_gameTaskListManager) return;
  const auto& tasks = _gameTaskListManager->Items();
  // If several puzzles share the name, the first one wins. The puzzle on screen is cleared only
  // after a match, so an unknown name leaves it untouched.
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i].ThingName != thingName) continue;
    FinishCurrentTask();
    _gameTaskListManager->SetIndex(static_cast<std::int32_t>(i));
    ShowTask();
    return;
  }
  platform::Log::Warning("ConnectDotsPage: category \"" +
                         (_currentCategoryModel != nullptr ? _currentCategoryModel->InternalName : std::string()) +
                         "\" has no puzzle \"" + thingName + "\"; starting with its first");
}

void ConnectDotsPage::OnNavigatedToCompleted() {
  GamePageBase::OnNavigatedToCompleted();
  // The spoken intro belongs to reversible caption strategies only. Its handle is kept so that
  // leaving the page can cancel the wait.
  if (_dotsCaptionStrategy != nullptr && _dotsCaptionStrategy->IsReversable()) {
    _introRoutine = StartRoutine(PlayReverseIntro());
  }
}

platform::Routine ConnectDotsPage::PlayReverseIntro() {
  co_await platform::WaitForSeconds(ReverseIntroDelaySeconds);
  if (MediaPlayerBase* player = EntryPointBase::MediaPlayer.get()) player->PlaySound(ReverseIntroSound);
}

void ConnectDotsPage::OnNavigatedFrom() {
  if (dots::PointerManipulationReporter* reporter = PointerManipulationReporter.Get()) {
    reporter->Manipulated.Remove(*this, "puzzle page");
  }
  if (dots::CategoriesPanel* panel = CategoriesPanel.Get()) panel->MoveToInitPlace();
  if (MediaPlayerBase* player = EntryPointBase::MediaPlayer.get()) player->StopAllSounds();
  // A child who leaves within the intro's delay does not hear it on the way out.
  if (_introRoutine) StopRoutine(*_introRoutine);
  _introRoutine.reset();
  // Must come before FinishCurrentTask, since it clears the line of a dot still held by the
  // drawer.
  StopHint();
  FinishCurrentTask();
  GamePageBase::OnNavigatedFrom();
}

void ConnectDotsPage::OnPointerManipulation(const std::vector<Pointer>& points) {
  dots::CategoriesPanel* panel = CategoriesPanel.Get();
  // An empty report lets the panel respond again after a touch that closed it, and draws nothing.
  if (points.empty()) {
    if (panel != nullptr) panel->Enable = true;
    return;
  }
  // A touch on the puzzle while the panel is open closes it and disables it until an empty report
  // arrives. The same touch still goes on to the drawer.
  if (panel != nullptr && panel->IsOpened) {
    panel->Enable = false;
    panel->CloseAnimation();
  }
  if (dots::GameTaskDrawer* drawer = GameTaskDrawer.Get())
    drawer->PointerManipulationHandler(points[0], [this] { StopHint(); });
}

void ConnectDotsPage::DisableNavigation() {
  // Only what is hidden here comes back: buttons a host app's manager hid stay hidden.
  for (platform::SceneObject* button : {PrevButton.Get(), NextButton.Get()}) {
    // Skipping inactive buttons also makes repeated calls harmless: a second dot click finds them
    // hidden and adds no duplicates to the list.
    if (button == nullptr || !button->ActiveSelf()) continue;
    button->SetActive(false);
    _hiddenButtons.emplace_back(button);
  }
  NavigationEnable = false;
}

void ConnectDotsPage::EnableNavigation() {
  for (const platform::Ref<platform::SceneObject>& button : _hiddenButtons) {
    // A button destroyed in the meantime resolves to null and is passed over.
    if (platform::SceneObject* hidden = button.Get()) hidden->SetActive(true);
  }
  _hiddenButtons.clear();
  NavigationEnable = true;
}

void ConnectDotsPage::Update() {
  // The first back key during a puzzle brings the buttons back; a second one goes back.
  if (!NavigationEnable && platform::Input::Current().BackKeyDown()) {
    // With the buttons hidden but no puzzle in process, the key is swallowed; both cases return
    // before the base step could navigate.
    const dots::GameTaskDrawer* drawer = GameTaskDrawer.Get();
    if (drawer != nullptr && drawer->PuzzleInProcess) EnableNavigation();
    return;
  }
  // Without a back key the base step does no navigation, and the page's clip
  // still follows a screen that changes size during the puzzle.
  GamePageBase::Update();
}

void ConnectDotsPage::StartHintTimer() {
  StopHint();
  // Parents who chose "Never" get no hand at all.
  const OptionsProvider* options = _options != nullptr ? _options : Application::AppOptions.get();
  if (options != nullptr && options->HintMode() == OptionsProvider::EnumHint::Never) return;
  _hintRoutine = StartRoutine(HintRoutine());
}

// Waits, starts the hand moving from the first dot to the next, then draws a line after it frame
// by frame until the move time is up. Each wait is a point where StopHint can end it, so the
// clean-up at its end may not run.
platform::Routine ConnectDotsPage::HintRoutine() {
  const OptionsProvider* options = _options != nullptr ? _options : Application::AppOptions.get();
  // The mode's numeric value counts as seconds on top of the fixed delay: a mode of value 5 would
  // wait 5 + 3 = 8 seconds.
  const double mode = options != nullptr ? static_cast<double>(options->HintMode())
                                         : static_cast<double>(OptionsProvider::HintModeDefault);
  co_await platform::WaitForSeconds(mode + DragHandHintDelay);
  dots::GameTaskDrawer* drawer = GameTaskDrawer.Get();
  DragHandHint* hand = Hand.Get();
  // The hint is shown only while the last clicked index is still 0 and there are two dots to join;
  // a child who is further along gets no hand.
  if (drawer == nullptr || hand == nullptr || drawer->IndexOfLastClickedDot != 0 || drawer->PointsList.size() < 2) {
    co_return;
  }
  // Held as references, not raw pointers, because the dots may be gone by the time a wait ends.
  platform::Ref<Dot> from = drawer->PointsList[0];
  platform::Ref<Dot> to = drawer->PointsList[static_cast<std::size_t>(drawer->IndexOfNextDot())];
  if (from.Get() == nullptr || to.Get() == nullptr) co_return;
  const Vector3 a = from->Owner().Position();
  const Vector3 b = to->Owner().Position();
  hand->Owner().SetActive(true);
  hand->Init(Vector2{a.x, a.y}, Vector2{b.x, b.y}, platform::TimeSpan::FromSeconds(HandMoveSeconds),
             HintHandParent.Get(), true, platform::TimeSpan::FromSeconds(HandBackSeconds), false);
  hand->Play();
  co_await platform::WaitForSeconds(1.0);

  // The clock starts after the one-second pause, so the line is drawn for the 1.8 seconds that
  // follow it.
  const double started = platform::Time::Current().TimeSinceStartAsDouble();
  if (Dot* first = from.Get()) first->CancelAllLinesFromLineRenderer();
  if (dots::Line* line = Line.Get()) line->StartDrawing();
  while (true) {
    if (platform::Time::Current().TimeSinceStartAsDouble() - started >= static_cast<float>(HandMoveSeconds)) {
      if (Dot* first = from.Get()) first->CancelAllLinesFromLineRenderer();
      if (dots::Line* line = Line.Get()) line->StopDrawing();
      // The line is removed first; the hand stays visible for another second before it is hidden.
      co_await platform::WaitForSeconds(1.0);
      if (DragHandHint* still = Hand.Get()) still->Owner().SetActive(false);
      co_return;
    }
    // Everything is looked up afresh each frame, since an object may have been destroyed during
    // the wait. A missing one skips the update, but the time limit still ends the loop.
    DragHandHint* still = Hand.Get();
    Dot* first = from.Get();
    platform::SceneObject* parent = HintHandParent.Get();
    if (still != nullptr && still->IsAnimating() && first != nullptr && parent != nullptr && Line.Get() != nullptr &&
        first->Owner().Parent() != nullptr) {
      const Vector3 begin = first->Owner().LocalPosition();
      // The line's start is in the coordinates of the dots' parent, so the hand parent's world
      // position is converted to the same space before the two are joined.
      const Vector3 end = first->Owner().Parent()->InverseTransformPoint(parent->Position());
      Line->UpdatePositions(Vector2{begin.x, begin.y}, Vector2{end.x, end.y});
    }
    co_await platform::WaitForEndOfFrame();
  }
}

// Takes back whatever the routine may have left on screen, since stopping it in mid-wait skips its
// own clean-up. Without a handle it returns at once, so callers may call it freely.
void ConnectDotsPage::StopHint() {
  if (!_hintRoutine) return;
  platform::Log::Info("STOPED HINT");
  StopRoutine(*_hintRoutine);
  _hintRoutine.reset();
  if (dots::GameTaskDrawer* drawer = GameTaskDrawer.Get()) {
    const std::int32_t last = drawer->IndexOfLastClickedDot;
    // The index can lie outside the list, for example when the drawer holds no dots, so both ends
    // are checked before the lookup.
    if (last >= 0 && static_cast<std::size_t>(last) < drawer->PointsList.size()) {
      if (Dot* dot = drawer->PointsList[static_cast<std::size_t>(last)].Get()) dot->CancelAllLinesFromLineRenderer();
    }
  }
  if (dots::Line* line = Line.Get()) line->StopDrawing();
  if (DragHandHint* hand = Hand.Get()) {
    hand->Stop();
    hand->Owner().SetActive(false);
  }
}

}  // namespace dots
