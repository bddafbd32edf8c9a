#include "scene/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/GameTaskDrawer.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRoot.h"
#include "scene/ExitStatus.h"
#include "scene/PuzzleScreen.h"

namespace dots {

using platform::FingerAction;
using platform::FingerInput;
using platform::Vector2;

namespace {

constexpr int FingerId = 0;

void Touch(FingerAction action, Vector2 position) {
  platform::Input::Current().Push(FingerInput{FingerId, action, position});
}

bool OnScreen(Vector2 point) {
  const platform::Screen& screen = platform::Screen::Current();
  return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= 0 && point.y >= 0 &&
         point.x < static_cast<float>(screen.Width()) && point.y < static_cast<float>(screen.Height());
}

double Now() { return platform::Time::Current().TimeSinceStartAsDouble(); }

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

}  // namespace

void Autoplay::Start() {
  // Keyed to this component, so the handler goes when the autoplay does.
  if (PuzzleScreen* screen = Screen.Get()) {
    screen->PuzzleCompleted.Add(*this, "autoplay", [this](const TaskModel&) { _completed = true; });
  }
  StartRoutine(Play());
}

platform::Routine Autoplay::Play() {
  // The finger waits, as a child would, until the app has started.
  co_await platform::WaitUntil([this] { return Screen.Get() == nullptr || Screen->IsRunning(); });
  PuzzleScreen* screen = Screen.Get();
  const int total = screen == nullptr ? 0 : (Count > 0 ? Count : screen->PuzzleCount());
  int finished = 0;
  for (int played = 0; played < total; ++played) {
    co_await platform::WaitForSeconds(LookSeconds);
    screen = Screen.Get();
    GameTaskDrawer* drawer = screen != nullptr ? screen->Drawer() : nullptr;
    const TaskModel* task = screen != nullptr ? screen->CurrentTask() : nullptr;
    if (drawer == nullptr) break;
    if (task == nullptr) {
      platform::Log::Warning("Autoplay: there is no puzzle here; going on");
      screen->NextPuzzle();
      continue;
    }
    const std::string name = task->CategoryName + "/" + task->ThingName;
    const std::size_t dotCount = drawer->PointsList.size();
    _completed = false;
    const double started = Now();

    bool down = false;
    Vector2 finger;
    for (std::size_t i = 0; i < dotCount; ++i) {
      const Dot* dot = Screen.Get() != nullptr && i < drawer->PointsList.size() ? drawer->PointsList[i].Get() : nullptr;
      if (dot == nullptr) break;
      const Vector2 target = ui::UIRoot::WorldToScreenPoint(dot->Owner().Position());
      if (!OnScreen(target)) break;  // a dot no finger can reach
      if (!down) {
        Touch(FingerAction::Down, target);
        down = true;
      } else {
        const Vector2 from = finger;
        const double glideStart = Now();
        for (double t = 0; t < 1.0; t = (Now() - glideStart) / SecondsPerSegment) {
          Touch(FingerAction::Move, Vector2::Lerp(from, target, static_cast<float>(t)));
          co_await platform::NextFrame();
        }
        Touch(FingerAction::Move, target);
      }
      finger = target;
      co_await platform::WaitForSeconds(PauseAtDotSeconds);
    }
    if (down) Touch(FingerAction::Up, finger);

    const double lifted = Now();
    co_await platform::WaitUntil([this, lifted] { return _completed || Now() - lifted > GiveUpSeconds; });
    if (_completed) {
      ++finished;
      platform::Log::Info("Autoplay: completed " + name + ", " + std::to_string(dotCount) + " dots, " +
                          Seconds(Now() - started) + " s");
    } else {
      platform::Log::Warning("Autoplay: gave up on " + name + " (" + std::to_string(dotCount) +
                             " dots): it did not finish");
    }
    screen = Screen.Get();
    if (screen == nullptr) break;
    if (played + 1 < total) screen->NextPuzzle();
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
