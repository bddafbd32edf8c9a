// Plays a real puzzle of the shipped catalogue in the real scene, headless,
// by dragging a finger through its dots like a child, and checks what the
// child hears and sees, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "game/Application.h"
#include "game/CategoriesPanel.h"
#include "game/ConnectDotsPage.h"
#include "game/DotsTasksManager.h"
#include "game/GameTaskDrawer.h"
#include "game/UICategory.h"
#include "layout/StripManager.h"
#include "navigation/NavigationController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "scene/ExitStatus.h"
#include "scene/GameScene.h"
#include "scene/GameStarter.h"
#include "scene/PuzzleAreaLayout.h"
#include "sound/MediaPlayerBase.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::AudioLogEvent;
using platform::Vector2;
using platform::Vector3;

constexpr double Frame = 1.0 / 60.0;
// Timers tick on the 20 ms fixed step and the finish is watched once per
// frame: an event may come up to one step plus one frame after its moment.
constexpr double Slack = 0.02 + Frame + 0.001;

class PuzzlePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().GetRandom().SetSeed(11);
    pages = GameScene::Build({"animals", "cat", -1});
    screen = pages.puzzle;
    screen->PuzzleCompleted.Add([this](const TaskModel&) { completedAt = Now(); });
    ASSERT_TRUE(t.StepUntil([this] { return NavigationController::IsShown(screen); }, 300)) << "the app starts";
    ASSERT_NE(screen->CurrentTask(), nullptr);
    ASSERT_EQ(screen->CurrentTask()->ThingName, "cat");
    drawer = screen->GameTaskDrawer.Get();
    ASSERT_NE(drawer, nullptr);
    ASSERT_GE(drawer->PointsList.size(), 8u);
  }

  static double Now() { return platform::Time::Current().TimeSinceStartAsDouble(); }
  Dot& DotAt(std::size_t i) { return *drawer->PointsList.at(i).Get(); }
  Vector2 ScreenOf(const Dot& dot, Vector2 areaOffset = {}) {
    const float scale = dot.Owner().Parent()->LocalScale().x;  // screen pixels per area unit
    return ui::UIRoot::WorldToScreenPoint(dot.Owner().Position()) + areaOffset * scale;
  }
  // Drags the finger from where it is to `to` over a few frames, as a child would.
  // `afterEachFrame` runs after every frame of the drag.
  void DragTo(Vector2 from, Vector2 to, int frames = 12, const std::function<void()>& afterEachFrame = {}) {
    for (int i = 1; i <= frames; ++i) {
      t.TouchMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
      t.Step();
      if (afterEachFrame) afterEachFrame();
    }
  }
  // When each dot was connected (the game time of the frame that connected it).
  std::vector<double> PlayWholePuzzle() {
    const std::size_t n = drawer->PointsList.size();
    std::vector<double> connectedAt(n, -1.0);
    auto note = [&] {
      for (std::size_t i = 0; i < n; ++i) {
        if (connectedAt[i] < 0 && DotAt(i).TouchStatus() != DotStatus::StatusTarget &&
            DotAt(i).TouchStatus() != DotStatus::StatusNone) {
          connectedAt[i] = lastConnection = Now();
        }
      }
    };
    Vector2 finger = ScreenOf(DotAt(0));
    t.TouchDown(0, finger);
    t.Step();
    note();
    for (std::size_t i = 1; i < n; ++i) {
      const Vector2 next = ScreenOf(DotAt(i));
      DragTo(finger, next, 12, note);
      finger = next;
      EXPECT_GE(connectedAt[i], 0.0) << "dot " << i << " was not connected";
    }
    t.TouchUp(0, finger);
    t.Step();
    return connectedAt;
  }
  std::optional<double> StartOf(std::string_view clip, std::size_t nth = 0) {
    std::size_t seen = 0;
    for (const auto& entry : t.engine().GetAudio().AudioLog()) {
      if (entry.Event == AudioLogEvent::Start && entry.Clip == clip && seen++ == nth) return entry.TimeMs / 1000.0;
    }
    return std::nullopt;
  }
  // Steps until game time reaches `seconds` after the last connection.
  void StepToAfterLast(double seconds) {
    t.StepUntil([&] { return Now() >= lastConnection + seconds; });
  }

  void Tap(Vector2 at) {
    t.TouchDown(0, at);
    t.StepSeconds(0.1);
    t.TouchUp(0, at);
    t.StepSeconds(0.6);
  }

  testing::TestEngine t{Frame, 1920, 1200};
  GameScene::Pages pages;
  ConnectDotsPage* screen = nullptr;
  GameTaskDrawer* drawer = nullptr;
  double lastConnection = 0;
  std::optional<double> completedAt;
};

TEST_F(PuzzlePlayTest, DraggingThroughTheDotsVoicesEachAndTheFinishFollowsItsTimeline) {
  const std::vector<double> connectedAt = PlayWholePuzzle();
  const std::size_t n = connectedAt.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string caption = "Sounds/Dots/n" + std::to_string(i + 1);
    const auto start = StartOf(caption);
    ASSERT_TRUE(start.has_value()) << caption;
    EXPECT_NEAR(*start, connectedAt[i] + 0.010, 0.001) << caption;
  }
  // The outline is closed: the last dot's line runs back to the first dot.
  const Vector3 back = DotAt(0).Owner().LocalPosition() - DotAt(n - 1).Owner().LocalPosition();
  EXPECT_EQ(DotAt(n - 1).MyLineRenderer->GetPosition(1), Vector3(back.x, back.y, 1.0f));

  StepToAfterLast(1.8 + Slack);
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(DotAt(i).MyWidget->Alpha(), 0.0f) << "dot " << i << " still shows";
  StepToAfterLast(2.25 + Slack);
  EXPECT_FLOAT_EQ(drawer->PictureTexture->Alpha(), 1.0f);

  std::optional<double> cheer;
  for (int k = 1; k <= GameTaskDrawer::CorrectSoundsCount && !cheer; ++k) {
    cheer = StartOf("Sounds/Corrects/correct" + std::to_string(k));
  }
  ASSERT_TRUE(cheer.has_value());
  EXPECT_GE(*cheer, lastConnection + 1.5);
  EXPECT_LE(*cheer, lastConnection + 1.5 + Slack);

  const double nameLength = EntryPointBase::MediaPlayer->GetSoundDuration("Things/animals/cat").TotalSeconds();
  ASSERT_GT(nameLength, 0.3);
  StepToAfterLast(3.75 + nameLength + 2 * Slack);
  const auto name = StartOf("Sounds/Things/animals/cat");
  ASSERT_TRUE(name.has_value());
  EXPECT_GE(*name, lastConnection + 3.75);
  // Three waits in a row (the pause, the reveal, the name's delay) may each be a step or a frame late.
  EXPECT_LE(*name, lastConnection + 3.75 + 2 * Slack);
  ASSERT_TRUE(completedAt.has_value());
  EXPECT_GE(*completedAt, *name + nameLength - 0.001);
  EXPECT_LE(*completedAt, *name + nameLength + Slack);
}

TEST_F(PuzzlePlayTest, ATouchThirtyOneUnitsOffTheBoxDoesNothingAndTwentyNineConnects) {
  const Dot& first = DotAt(0);
  const float halfWidth = static_cast<float>(first.MyWidget->width) * 0.5f;
  t.TouchDown(0, ScreenOf(first, {-(halfWidth + 31.0f), 0}));
  t.Step();
  t.TouchUp(0, ScreenOf(first, {-(halfWidth + 31.0f), 0}));
  t.Step(2);
  EXPECT_EQ(first.TouchStatus(), DotStatus::StatusTarget);
  EXPECT_FALSE(StartOf("Sounds/Dots/n1").has_value());

  t.TouchDown(0, ScreenOf(first, {-(halfWidth + 29.0f), 0}));
  t.Step(2);
  EXPECT_EQ(first.TouchStatus(), DotStatus::StatusSource);
  EXPECT_TRUE(drawer->PuzzleInProcess);
}

TEST_F(PuzzlePlayTest, LiftingTheFingerRemovesTheRubberLine) {
  const Vector2 start = ScreenOf(DotAt(0));
  t.TouchDown(0, start);
  t.Step();
  const Vector2 halfway = Vector2::Lerp(start, ScreenOf(DotAt(1)), 0.5f);
  DragTo(start, halfway, 4);
  EXPECT_NE(DotAt(0).MyLineRenderer->GetPosition(1), Vector3::Zero());
  t.TouchUp(0, halfway);
  t.Step(2);
  EXPECT_EQ(DotAt(0).MyLineRenderer->GetPosition(1), Vector3::Zero());
  EXPECT_EQ(DotAt(1).TouchStatus(), DotStatus::StatusTarget);
}

TEST_F(PuzzlePlayTest, TheButtonsWalkThePuzzlesWithWrapAroundAndTheRibbonChangesTheCategory) {
  const std::string firstCategory = screen->CurrentCategory()->InternalName;
  Tap(ui::UIRoot::ScreenPointOf(*screen->PrevButton));  // before the first puzzle: the category's last
  const auto tasks = DotsTasksManager().GetTasks(*screen->CurrentCategory());
  EXPECT_EQ(screen->CurrentTask()->ThingName, tasks.back().ThingName);
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Warning, "CycleListManager: Value less than 0. Last value will be set"));
  Tap(ui::UIRoot::ScreenPointOf(*screen->NextButton));
  EXPECT_EQ(screen->CurrentTask()->ThingName, "cat");
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Warning, "CycleListManager: Value exceeds the list's count. 0 will be set"));
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Info, "Task number 0 cat (animals"));

  // A tap on the ribbon pulls the panel down; a tap on another category's icon plays that category.
  CategoriesPanel* panel = screen->CategoriesPanel.Get();
  Tap(ui::UIRoot::ScreenPointOf(panel->Ribbon->Owner()));
  ASSERT_TRUE(panel->IsOpened);
  UICategory* other = nullptr;
  for (const auto& item : panel->StripManager->Items) {
    auto* icon = dynamic_cast<UICategory*>(item.Get());
    const Vector2 at = ui::UIRoot::ScreenPointOf(icon->Owner());
    if (icon->Model->InternalName != firstCategory && at.x > 100 && at.x < 1820) {
      other = icon;
      break;
    }
  }
  ASSERT_NE(other, nullptr);
  Tap(ui::UIRoot::ScreenPointOf(other->Owner()));
  EXPECT_EQ(screen->CurrentCategory(), other->Model);
  EXPECT_EQ(screen->CurrentTask()->ThingName, DotsTasksManager().GetTasks(*other->Model).front().ThingName);
  EXPECT_FALSE(drawer->PointsList.empty());
}

TEST_F(PuzzlePlayTest, ResizingTheWindowFitsThePuzzleAreaAgainKeepingTheDesignRatio) {
  const Vector2 before = ScreenOf(DotAt(3));
  t.engine().GetScreen().SetSize(1000, 1000);
  t.Step(2);
  const PuzzleAreaLayout* layout = screen->Owner().GetComponent<PuzzleAreaLayout>();
  const float scale = layout->Area->Owner().LocalScale().x;
  EXPECT_FLOAT_EQ(scale, 1000.0f / PuzzleAreaLayout::PictureWidth);
  const Vector2 after = ScreenOf(DotAt(3));
  EXPECT_NE(before, after);
  // The dot still sits where its design coordinates put it on the fitted area.
  const DotModel& model = *DotAt(3).DotModel;
  EXPECT_NEAR(after.x, 500.0f + scale * (PuzzleAreaLayout::PictureWidth * (model.X / 1250.0f - 0.5f)), 0.5f);
  EXPECT_NEAR(after.y, 500.0f + scale * (PuzzleAreaLayout::PictureHeight * (0.5f - model.Y / 750.0f)), 0.5f);
}

// A catalogue with the awkward cases: an empty category first, a puzzle
// without dots, one with a single dot, one with a dot no finger can reach,
// and a good one, and no category icons. Autoplay goes through all of it,
// from the menu, and quits.
TEST(GameWithAwkwardPuzzles, AutoplayGivesUpOnWhatCannotFinishAndPlaysTheRest) {
  testing::TempFolder assets;
  assets.Write("dots_1250x750.json", R"([
    {"category": "empty", "objects": []},
    {"category": "odd", "objects": [
      {"bg": "none", "name": "nothing", "dots": []},
      {"bg": "none", "name": "single", "dots": [[600, 400]]},
      {"bg": "none", "name": "far", "dots": [[300, 300], ["x", 300], [600, 600]]},
      {"bg": "none", "name": "good", "dots": [[300, 300], [900, 300], [600, 600]]}]}])");
  testing::TestEngine t(1.0 / 60, 1280, 800);
  t.engine().GetResources().SetRoot(assets.Path());
  GameScene::Build({"", "", 0});
  const bool quit = t.StepUntil([] { return platform::Application::Current().QuitRequested(); }, 60 * 300);
  ASSERT_TRUE(quit);
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Warning, "Autoplay: gave up on odd/nothing (0 dots)"));
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Warning, "Autoplay: gave up on odd/single (1 dots)"));
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Warning, "Autoplay: gave up on odd/far (3 dots)"));
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Info, "Autoplay: completed odd/good, 3 dots"));
  // A QA run that could not finish the game says how much and fails.
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Error, "Autoplay: 3 of 4 puzzles did not finish"));
  EXPECT_EQ(platform::Application::Current().ExitCode(), ExitStatus::Unfinished);
  // The empty first category is passed over; its icon is missing, as the other's, and the strip still works.
  EXPECT_TRUE(t.HasLog(platform::LogLevel::Warning, "The icon of category \"empty\" is missing"));
}

// With nothing to play the start page says so, in words and in the log; a run
// nobody watches ends with ExitStatus::BadStart instead of showing it forever.
TEST(GameWithNothingToPlay, SaysSoAndEndsUnwatchedRuns) {
  struct Case {
    const char* name;
    const char* catalogue;  // nullptr: no catalogue file
  };
  const Case cases[] = {
      {"no catalogue", nullptr},
      {"damaged catalogue", R"([{"category": "animals", "objects": [)"},
      {"only empty categories", R"([{"category": "a", "objects": []}, {"category": "b", "objects": []}])"},
  };
  for (const Case& c : cases) {
    for (const bool unwatched : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (unwatched ? ", unwatched" : ", in a window"));
      testing::TempFolder assets;
      if (c.catalogue != nullptr) assets.Write("dots_1250x750.json", c.catalogue);
      testing::TestEngine t(1.0 / 60, 1280, 800);
      t.engine().GetResources().SetRoot(assets.Path());
      GameStarter* starter = GameScene::Build({"", "", -1, unwatched}).starter;
      EXPECT_TRUE(t.StepUntil([&] { return starter->NothingToPlay(); }, 200));
      EXPECT_TRUE(t.HasLog(platform::LogLevel::Error,
                           "there is nothing to play (assets folder \"" + assets.Path().string() + "\")"));
      ui::UILabel* message = starter->Message.Get();
      ASSERT_NE(message, nullptr);
      EXPECT_TRUE(message->Owner().ActiveInHierarchy());
      EXPECT_EQ(message->text, GameStarter::NothingToPlayText);
      EXPECT_EQ(platform::Application::Current().QuitRequested(), unwatched);
      EXPECT_EQ(platform::Application::Current().ExitCode(), unwatched ? ExitStatus::BadStart : ExitStatus::Clean);
    }
  }
}

TEST_F(PuzzlePlayTest, ThePlayableSceneShowsNoMessage) {
  EXPECT_FALSE(pages.starter->NothingToPlay());
  EXPECT_FALSE(pages.starter->Message->Owner().ActiveInHierarchy());
}

}  // namespace
}  // namespace dots
