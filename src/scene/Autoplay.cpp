/*
 * Plays the game by itself with simulated touches and back keys, then quits with a status that
 * tells whether the puzzles were finished. Start subscribes to PuzzleCompleted and starts Play,
 * which goes from the menu to a puzzle, draws through its dots and moves on through GoOn until the
 * wanted number of rounds is done. Two flags link the routines: the event handler sets _completed,
 * which Play waits for, and the helpers set _failed instead of throwing, which ends the round
 * loop. Input goes in through platform::Input, so the pages react as they would to a finger.
 */
#include "scene/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/CategoriesMenuPage.h"
#include "game/CategoriesPanel.h"
#include "game/CategoryModel.h"
#include "game/ConnectDotsPage.h"
#include "game/DotsTasksManager.h"
#include "game/GameTaskDrawer.h"
#include "game/MenuPage.h"
#include "game/UICategory.h"
#include "layout/StripManager.h"
#include "navigation/NavigationController.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "scene/ExitStatus.h"
#include "scene/GameStarter.h"
#include "shell/application/ApplicationBase.h"

namespace dots {

using platform::FingerAction;
using platform::FingerInput;
using platform::Vector2;

namespace {

constexpr int FingerId = 0;
constexpr int SwipeAttempts = 12;
constexpr float SwipeShare = 0.3f;       // of the screen width, per swipe
constexpr float ReachableShare = 0.12f;  // an icon this close to an edge is swiped in first
constexpr double SettleSeconds = 1.2;    // a swiped strip glides and springs to rest
constexpr double PanelSeconds = 0.8;     // the panel's 500 ms and a look

void Touch(FingerAction action, Vector2 position) {
  platform::Input::Current().Push(FingerInput{FingerId, action, position});
}

// The margin is a share of the width and narrows only the left and right sides: on a screen 1000
// wide, 0.12 accepts x from 120 up to but not including 880. Points that are not finite are
// refused.
bool OnScreen(Vector2 point, float margin = 0.0f) {
  const platform::Screen& screen = platform::Screen::Current();
  const float w = static_cast<float>(screen.Width());
  const float h = static_cast<float>(screen.Height());
  return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= margin * w && point.y >= 0 &&
         point.x < w * (1.0f - margin) && point.y < h;
}

double Now() { return platform::Time::Current().TimeSinceStartAsDouble(); }

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

NavigationController* Controller() {
  return dynamic_cast<NavigationController*>(EntryPointBase::NavigationController.get());
}

bool Shown(const PageBase* page) { return NavigationController::IsShown(page); }

// Matches by the identity of the model object, not by its name; items that are not category icons
// are passed over.
UICategory* IconOf(StripManager* strip, const std::shared_ptr<CategoryModel>& category) {
  if (strip == nullptr) return nullptr;
  for (const auto& item : strip->Items) {
    auto* icon = dynamic_cast<UICategory*>(item.Get());
    if (icon != nullptr && icon->Model == category) return icon;
  }
  return nullptr;
}

}  // namespace

void Autoplay::Start() {
  // Keyed to this component, so the handler goes when the autoplay does.
  if (ConnectDotsPage* page = Puzzle.Get()) {
    page->PuzzleCompleted.Add(*this, "autoplay", [this](const TaskModel&) { _completed = true; });
  }
  StartRoutine(Play());
}

platform::Routine Autoplay::Tap(Vector2 point) {
  Touch(FingerAction::Down, point);
  // The finger stays down for a while, and the frame after the lift lets the game take it in
  // before the caller goes on.
  co_await platform::WaitForSeconds(TapSeconds);
  Touch(FingerAction::Up, point);
  co_await platform::NextFrame();
}

platform::Routine Autoplay::PressBack() {
  platform::Input::Current().Push(platform::KeyInput{platform::KeyCode::Escape, true});
  // Press and release are pushed in different frames, so they do not reach the game together.
  co_await platform::NextFrame();
  platform::Input::Current().Push(platform::KeyInput{platform::KeyCode::Escape, false});
  co_await platform::NextFrame();
}

platform::Routine Autoplay::Drag(Vector2 from, Vector2 to, double seconds) {
  Touch(FingerAction::Down, from);
  co_await platform::NextFrame();
  const double start = Now();
  // Progress follows the clock rather than a count of frames, so a slow frame makes a longer step,
  // not a longer drag. The loop stops short of 1, hence the extra Move that puts the finger
  // exactly on `to` before it lifts.
  for (double t = 0; t < 1.0; t = (Now() - start) / seconds) {
    Touch(FingerAction::Move, Vector2::Lerp(from, to, static_cast<float>(t)));
    co_await platform::NextFrame();
  }
  Touch(FingerAction::Move, to);
  co_await platform::NextFrame();
  Touch(FingerAction::Up, to);
  co_await platform::NextFrame();
}

// A notice or a prompt over the page: a child's parent would close it.
platform::Routine Autoplay::ClosePopUps() {
  // Five presses at most, so a popup that ignores the back key cannot hold up the run for good.
  for (int closed = 0; closed < 5; ++closed) {
    NavigationController* controller = Controller();
    NavigationControl* page = controller != nullptr ? controller->ActivPage() : nullptr;
    if (page == nullptr || page->OpenPopUps().empty()) co_return;
    platform::Log::Info("Autoplay: closing a popup with the back key");
    co_await PressBack();
    co_await platform::WaitForSeconds(0.8);
  }
}

platform::Routine Autoplay::WaitShown(const PageBase* page) {
  const double start = Now();
  // Ends on whichever comes first, so the page has to be checked again afterwards. A timeout sets
  // _failed and returns normally; callers must look at the flag.
  co_await platform::WaitUntil([page, start] { return Shown(page) || Now() - start > PageWaitSeconds; });
  if (!Shown(page)) {
    platform::Log::Error("Autoplay: the page \"" + (page != nullptr ? page->Owner().Name() : std::string("?")) +
                         "\" did not appear");
    _failed = true;
  }
}

platform::Routine Autoplay::TapCategory(StripManager* strip, const std::shared_ptr<CategoryModel>& category) {
  const float width = static_cast<float>(platform::Screen::Current().Width());
  for (int attempt = 0; attempt <= SwipeAttempts; ++attempt) {
    // Looked up anew in each round, because the strip has moved and its items may have changed
    // during the waits.
    UICategory* icon = IconOf(strip, category);
    if (icon == nullptr) break;
    const Vector2 at = ui::UIRoot::ScreenPointOf(icon->Owner());
    if (OnScreen(at, ReachableShare)) {
      co_await Tap(at);
      co_return;
    }
    // Swipe the row the icon's way, from the middle of the strip's height.
    const float direction = at.x > width * 0.5f ? -1.0f : 1.0f;
    // The swipe is centred on the screen. At width 1000, an icon right of the middle gives
    // direction -1 and a drag from x 650 to 350, which pulls it to the left; one on the left gives
    // 350 to 650.
    const Vector2 from(width * 0.5f - direction * width * SwipeShare * 0.5f, at.y);
    const Vector2 to(from.x + direction * width * SwipeShare, at.y);
    co_await Drag(from, to, 0.25);
    co_await platform::WaitForSeconds(SettleSeconds);
  }
  platform::Log::Error("Autoplay: the icon of category \"" + (category ? category->InternalName : std::string()) +
                       "\" cannot be reached");
  _failed = true;
}

platform::Routine Autoplay::OpenNextCategory() {
  ConnectDotsPage* page = Puzzle.Get();
  CategoriesPanel* panel = page != nullptr ? page->CategoriesPanel.Get() : nullptr;
  if (page == nullptr || panel == nullptr || panel->Ribbon.Get() == nullptr) {
    _failed = true;
    co_return;
  }
  // The next category, in the catalogue's order, that has puzzles.
  const auto& categories = CategoryModel::Categories();
  DotsTasksManager tasks;
  std::shared_ptr<CategoryModel> next;
  const int count = static_cast<int>(categories.size());
  int current = 0;
  for (int i = 0; i < count; ++i) {
    if (categories[i] == page->CurrentCategory()) current = i;
  }
  // Starts after the current category and wraps round: with 5 categories and current 3, the order
  // is 4, 0, 1, 2, 3. The current one comes last, so it is chosen again when no other has puzzles.
  // A category not in the list counts as index 0.
  for (int step = 1; step <= count && next == nullptr; ++step) {
    const auto& candidate = categories[(current + step) % count];
    if (!tasks.GetTasks(*candidate).empty()) next = candidate;
  }
  if (next == nullptr) co_return;
  if (!panel->IsOpened) {
    co_await Tap(ui::UIRoot::ScreenPointOf(panel->Ribbon->Owner()));
    co_await platform::WaitForSeconds(PanelSeconds);
  }
  if (!panel->IsOpened) {
    platform::Log::Error("Autoplay: the category panel did not open");
    _failed = true;
    co_return;
  }
  co_await TapCategory(panel->StripManager.Get(), next);
  // A moment for the tap to take effect, since it may already have closed the panel; only an open
  // one is tapped again below.
  co_await platform::WaitForSeconds(0.2);
  // Closed again by a tap on the ribbon, as a child would.
  if (panel->IsOpened) {
    co_await Tap(ui::UIRoot::ScreenPointOf(panel->Ribbon->Owner()));
    co_await platform::WaitForSeconds(PanelSeconds);
  }
}

platform::Routine Autoplay::GoOn() {
  ConnectDotsPage* page = Puzzle.Get();
  if (page == nullptr) co_return;
  if (page->AtLastTask()) {
    co_await OpenNextCategory();
    co_return;
  }
  platform::SceneObject* next = page->NextButton.Get();
  // An unfinished puzzle hides the buttons: the first back key brings them back.
  if (next != nullptr && !next->ActiveInHierarchy()) co_await PressBack();
  // Read again because the back key and the frames after it may have changed the page.
  next = page->NextButton.Get();
  if (next == nullptr || !next->ActiveInHierarchy()) {
    platform::Log::Error("Autoplay: the next button is not there");
    _failed = true;
    co_return;
  }
  co_await Tap(ui::UIRoot::ScreenPointOf(*next));
}

platform::Routine Autoplay::Play() {
  // The finger waits, as a child would, until the app has started.
  co_await platform::WaitUntil([] {
    const auto* app = dynamic_cast<const ApplicationBase*>(EntryPointBase::Current.Get());
    // When the entry point is not an ApplicationBase there is no start to wait for, and play
    // begins at once.
    return app == nullptr || app->IsStarted();
  });
  co_await platform::WaitForSeconds(LookSeconds);
  co_await ClosePopUps();
  const int total = Count > 0 ? Count : GameStarter::PuzzleCount();
  // From the menu unless the game was launched straight into a puzzle.
  if (!Shown(Puzzle.Get()) && (Controller() == nullptr || Controller()->ActivPage() != Puzzle.Get())) {
    co_await WaitShown(Menu.Get());
    if (platform::SceneObject* play = PlayButton.Get(); play != nullptr && !_failed)
      co_await Tap(ui::UIRoot::ScreenPointOf(*play));
    co_await WaitShown(Categories.Get());
    co_await ClosePopUps();
    DotsTasksManager tasks;
    std::shared_ptr<CategoryModel> first;
    for (const auto& category : CategoryModel::Categories()) {
      if (first == nullptr && !tasks.GetTasks(*category).empty()) first = category;
    }
    CategoriesMenuPage* menu = Categories.Get();
    if (first != nullptr && menu != nullptr && !_failed) co_await TapCategory(menu->StripManager.Get(), first);
  }
  co_await WaitShown(Puzzle.Get());

  int finished = 0;
  for (int played = 0; played < total && !_failed; ++played) {
    co_await platform::WaitForSeconds(LookSeconds);
    ConnectDotsPage* page = Puzzle.Get();
    GameTaskDrawer* drawer = page != nullptr ? page->GameTaskDrawer.Get() : nullptr;
    const TaskModel* task = page != nullptr ? page->CurrentTask() : nullptr;
    if (drawer == nullptr) break;
    // Such a round still counts towards `total` without a finished puzzle, so the run will end as
    // unfinished.
    if (task == nullptr) {
      platform::Log::Warning("Autoplay: there is no puzzle here; going on");
      co_await GoOn();
      continue;
    }
    // Copied now, so that the messages after the long waits do not depend on the task pointer.
    const std::string name = task->CategoryName + "/" + task->ThingName;
    const std::size_t dotCount = drawer->PointsList.size();
    // Reset before the first touch: the puzzle may complete while the finger is still moving, and
    // a later reset would wipe that out.
    _completed = false;
    const double started = Now();

    bool down = false;
    Vector2 finger;
    for (std::size_t i = 0; i < dotCount; ++i) {
      // The page and the list are checked for each dot, because they can change while the routine
      // waits between dots.
      const Dot* dot = Puzzle.Get() != nullptr && i < drawer->PointsList.size() ? drawer->PointsList[i].Get() : nullptr;
      if (dot == nullptr) break;
      const Vector2 target = ui::UIRoot::WorldToScreenPoint(dot->Owner().Position());
      if (!OnScreen(target)) break;  // a dot no finger can reach
      if (!down) {
        Touch(FingerAction::Down, target);
        down = true;
      } else {
        const Vector2 from = finger;
        const double glideStart = Now();
        // The finger stays down from dot to dot and glides in a straight line over
        // SecondsPerSegment, whatever the frame rate.
        for (double t = 0; t < 1.0; t = (Now() - glideStart) / SecondsPerSegment) {
          Touch(FingerAction::Move, Vector2::Lerp(from, target, static_cast<float>(t)));
          co_await platform::NextFrame();
        }
        Touch(FingerAction::Move, target);
      }
      finger = target;
      co_await platform::WaitForSeconds(PauseAtDotSeconds);
    }
    // Also reached when the loop broke off early, so that no finger stays down into the next
    // round.
    if (down) Touch(FingerAction::Up, finger);

    const double lifted = Now();
    // Returns at once if the puzzle completed during the drawing; otherwise the limit counts from
    // the lift.
    co_await platform::WaitUntil([this, lifted] { return _completed || Now() - lifted > GiveUpSeconds; });
    if (_completed) {
      ++finished;
      platform::Log::Info("Autoplay: completed " + name + ", " + std::to_string(dotCount) + " dots, " +
                          Seconds(Now() - started) + " s");
    } else {
      platform::Log::Warning("Autoplay: gave up on " + name + " (" + std::to_string(dotCount) +
                             " dots): it did not finish");
    }
    if (Puzzle.Get() == nullptr) break;
    // After the last round there is nothing to move on to.
    if (played + 1 < total) {
      co_await ClosePopUps();
      co_await GoOn();
    }
  }
  // A QA run must fail when the game cannot be finished: whatever was not
  // completed (given up, unreachable, or never reached) counts.
  const int unfinished = total - finished;
  if (unfinished > 0) {
    platform::Log::Error("Autoplay: " + std::to_string(unfinished) + " of " + std::to_string(total) +
                         " puzzles did not finish");
    platform::Application::Current().Quit(ExitStatus::Unfinished);
  } else {
    platform::Log::Info("Autoplay: every puzzle finished (" + std::to_string(total) + ")");
    platform::Application::Current().Quit();
  }
}

}  // namespace dots
