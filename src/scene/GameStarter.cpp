/*
 * Decides what happens once the scene runs. Start looks for a playable puzzle and either reports
 * that there is none or launches Begin, a routine that waits for the app, opens the puzzle page at
 * the requested category and then moves to the requested puzzle. PuzzleCount stands apart: it
 * reads the catalogue itself and needs no component.
 */
#include "scene/GameStarter.h"

#include <algorithm>

#include "game/CategoryModel.h"
#include "game/ConnectDotsPage.h"
#include "game/DotsTasksManager.h"
#include "game/PuzzleCatalogue.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/UILabel.h"
#include "scene/ExitStatus.h"
#include "shell/application/ApplicationBase.h"

namespace dots {

int GameStarter::PuzzleCount() {
  // One read of the catalogue, each puzzle counted once.
  const auto root = PuzzleCatalogue::Load(PuzzleCatalogue::MainPath);
  // A catalogue that cannot be loaded counts as zero puzzles.
  if (!root) return 0;
  std::vector<TaskModel> tasks;
  for (const auto& category : PuzzleCatalogue::Categories(*root, PuzzleCatalogue::MainPath)) {
    PuzzleCatalogue::AppendTasks(category, category.name, PuzzleCatalogue::MainPath, tasks);
  }
  return static_cast<int>(tasks.size());
}

void GameStarter::Start() {
  // At once: an unwatched run with nothing to play need not sit through the splash.
  DotsTasksManager tasks;
  const auto& categories = CategoryModel::Categories();
  // Stops at the first category with a task, so later ones are not loaded here.
  const bool anyPuzzle = std::any_of(categories.begin(), categories.end(),
                                     [&](const auto& category) { return !tasks.GetTasks(*category).empty(); });
  if (!anyPuzzle) {
    ShowNothingToPlay();
    return;
  }
  StartRoutine(Begin());
}

platform::Routine GameStarter::Begin() {
  // Also ends when the current entry object is gone or is no ApplicationBase, since there would be
  // no start to wait for.
  co_await platform::WaitUntil([] {
    const auto* app = dynamic_cast<const ApplicationBase*>(EntryPointBase::Current.Get());
    return app == nullptr || app->IsStarted();
  });
  ConnectDotsPage* page = PuzzlePage.Get();
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  // A StartPuzzle without a StartCategory is ignored: the game stays at its menu.
  if (StartCategory.empty() || page == nullptr || controller == nullptr) co_return;
  controller->NavitageTo(page->GetLink(), std::any(StartCategory));
  if (StartPuzzle.empty()) co_return;
  // The page may not have a task yet after navigation, and GoToTask is held back until it does. A
  // destroyed page ends the wait too, hence the fresh look at the reference afterwards.
  co_await platform::WaitUntil([this] { return PuzzlePage.Get() == nullptr || PuzzlePage->CurrentTask() != nullptr; });
  if (ConnectDotsPage* shown = PuzzlePage.Get()) shown->GoToTask(StartPuzzle);
}

// A parent or a tester sees why there is nothing to play, and unwatched runs end.
void GameStarter::ShowNothingToPlay() {
  _nothingToPlay = true;
  const auto& categories = CategoryModel::Categories();
  platform::Log::Error(std::string("GameStarter: ") +
                       (categories.empty() ? "the catalogue has no categories" : "no category has a puzzle") +
                       "; there is nothing to play (assets folder \"" +
                       platform::ResourceStore::Current().Root().string() + "\")");
  // The label is optional, and GameScene creates it inactive, so it must be switched on as well as
  // filled.
  if (ui::UILabel* message = Message.Get()) {
    message->text = NothingToPlayText;
    message->Owner().SetActive(true);
  }
  if (QuitWhenNothingToPlay) platform::Application::Current().Quit(ExitStatus::BadStart);
}

}  // namespace dots
