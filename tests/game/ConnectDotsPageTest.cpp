/*
 * Drives the connect-the-dots page with simulated touches, back key presses and clock steps, then
 * checks what the player would see or hear and what reaches the log. A test builds its own
 * GamePagesScene, usually starts it and opens a category, and steps the engine so that slides,
 * hints and sounds can take effect before they are checked. Settings that shape the first puzzle,
 * such as the hint mode or the tasks manager, are put in place before Start. Timing checks
 * subtract two clock readings and allow two and a half frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/DotsTasksManager.h"
#include "game/GamePagesScene.h"
#include "game/NumbersReversedCaptionStrategy.h"
#include "game/UIButtonNextTask.h"
#include "sound/MediaPlayerBase.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Vector3;
using testing::GamePagesScene;

double Now(GamePagesScene& s) { return s.t.engine().GetTime().TimeSinceStartAsDouble(); }

// Null counts as not shown: a check that something is visible fails on a missing object instead of
// crashing, but a check that something is hidden passes on one.
bool Shown(const SceneObject* object) { return object != nullptr && object->ActiveSelf(); }

float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

// The stand-alone game's puzzles with the captions counted down, as a host app may ask.
class ReversedTasksManager final : public DotsTasksManager {
 public:
  std::shared_ptr<ICaptionStrategy> GetValuesType(const OptionsProvider& /*options*/) override {
    // With this strategy the first dot of a four-dot puzzle is captioned "4", which the reverse
    // intro test relies on.
    return std::make_shared<NumbersReversedCaptionStrategy>(1, 1);
  }
};

TEST(ConnectDotsPage, TheCategoryItIsNavigatedToWithIsPlayedFromItsFirstPuzzle) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("toys");
  EXPECT_EQ(s.controller().ActivPage(), s.page);
  EXPECT_EQ(s.Category(), "toys");
  EXPECT_EQ(s.Thing(), "ball");
  EXPECT_EQ(s.drawer->PointsList.size(), 4u);
  EXPECT_NE(s.background->mainTexture, nullptr);
  EXPECT_NE(s.picture->mainTexture, nullptr);
  // The panel's strip holds every category, the current one marked.
  EXPECT_EQ(GamePagesScene::Icons(*s.panelStrip).size(), 2u);
  EXPECT_EQ(GamePagesScene::SelectedIcons(*s.panelStrip), std::vector<std::string>{"toys"});
  EXPECT_TRUE(Shown(s.next) && Shown(s.prev) && Shown(s.home));
  EXPECT_TRUE(s.page->NavigationEnable);
}

TEST(ConnectDotsPage, AnUnknownCategoryNameShowsTheFirstCategoryThatHasPuzzles) {
  struct Case {
    std::any argument;
    std::string warning;
  };
  // The unknown name is quoted in the warning. An empty argument and one that holds an int instead
  // of a string both end up as the empty name, so they share one warning text.
  const Case cases[] = {
      {std::any(std::string("planets")), "ConnectDotsPage: there is no category \"planets\"; showing the first"},
      {std::any(), "ConnectDotsPage: there is no category \"\"; showing the first"},
      {std::any(42), "ConnectDotsPage: there is no category \"\"; showing the first"},
  };
  for (const Case& c : cases) {
    // The category without puzzles stands first on purpose: falling back to index 0 would show
    // nothing, so the page has to skip it and land on "animals" with "cat".
    GamePagesScene s(GamePagesScene::Catalogue({{"empty", {}}, {"animals", {"cat", "dog"}}, {"toys", {"ball"}}}));
    s.Start();
    // Navigates directly because the argument is not a string in every case; StepSlide then lets
    // the transition run.
    s.controller().NavitageTo(s.page->GetLink(), c.argument);
    s.StepSlide();
    EXPECT_TRUE(s.t.HasLog(LogLevel::Warning, c.warning)) << c.warning;
    EXPECT_EQ(s.Category(), "animals");
    EXPECT_EQ(s.Thing(), "cat");
    EXPECT_EQ(s.drawer->PointsList.size(), 4u);
  }
}

TEST(ConnectDotsPage, ACategoryWithoutPuzzlesShowsNoPuzzleAndItsButtonsDoNoHarm) {
  GamePagesScene s(GamePagesScene::Catalogue({{"animals", {"cat"}}, {"empty", {}}}));
  s.Start();
  s.OpenCategory("empty");
  EXPECT_EQ(s.Category(), "empty");
  EXPECT_TRUE(s.t.HasLog(LogLevel::Error, "CycleListManager - CycleListManager: Empty list was sended to constructor"));
  EXPECT_TRUE(s.drawer->PointsList.empty());
  EXPECT_EQ(s.page->CurrentTask(), nullptr);
  // With no current task there is nothing to move to, so both taps must leave the page as it is,
  // still active and without dots.
  s.Tap(*s.next);
  s.Tap(*s.prev);
  s.t.StepSeconds(7.0);  // past every hint delay
  EXPECT_TRUE(s.drawer->PointsList.empty());
  EXPECT_FALSE(Shown(&s.hand->Owner()));
  EXPECT_EQ(s.controller().ActivPage(), s.page);
}

TEST(ConnectDotsPage, NextAndPreviousWalkTheCategoryWithWrapAround) {
  struct Step {
    bool next;
    std::string thing;
    std::string taskLine;
    std::optional<std::string> warning;
  };
  // The rows form one walk, each starting where the one before it ended, so their order matters.
  // The page opens on "cat" at index 0; previous asks for -1 and lands on "cow" at index 2 with a
  // warning, then next asks for 3 and lands back on 0 with the other warning. Moves inside the
  // list log only the task line.
  const Step steps[] = {
      {false, "cow", "Task number 2 cow (animals", "CycleListManager: Value less than 0. Last value will be set"},
      {true, "cat", "Task number 0 cat (animals", "CycleListManager: Value exceeds the list's count. 0 will be set"},
      {true, "dog", "Task number 1 dog (animals", std::nullopt},
      {true, "cow", "Task number 2 cow (animals", std::nullopt},
      {true, "cat", "Task number 0 cat (animals", "CycleListManager: Value exceeds the list's count. 0 will be set"},
      {false, "cow", "Task number 2 cow (animals", "CycleListManager: Value less than 0. Last value will be set"},
      {false, "dog", "Task number 1 dog (animals", std::nullopt},
  };
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  ASSERT_EQ(s.Thing(), "cat");
  for (const Step& step : steps) {
    // Remembers the log's length before the tap, so that only entries this step adds are compared
    // and those of earlier steps do not count again.
    const std::size_t first = s.t.Log().Entries().size();
    s.Tap(step.next ? *s.next : *s.prev);
    EXPECT_EQ(s.Thing(), step.thing);
    EXPECT_EQ(s.drawer->CurrentTask()->ThingName, step.thing);
    EXPECT_EQ(s.drawer->PointsList.size(), 4u);
    std::vector<std::string> said;
    const auto& entries = s.t.Log().Entries();
    for (std::size_t i = first; i < entries.size(); ++i) {
      if (entries[i].text.starts_with("Task number") || entries[i].text.starts_with("CycleListManager")) {
        said.push_back(entries[i].text);
      }
    }
    // The whole sequence is compared, so the wrap warning must come before the task line, and a
    // second task line from one tap would fail the test.
    std::vector<std::string> expected;
    if (step.warning) expected.push_back(*step.warning);
    expected.push_back(step.taskLine);
    EXPECT_EQ(said, expected) << step.taskLine;
  }
  EXPECT_EQ(s.Category(), "animals");
}

TEST(ConnectDotsPage, NextAndPreviousHideAtTheFirstDotAndComeBackWhenThePuzzleIsComplete) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  // Counted in the handler rather than kept as a flag, so the wait for exactly 1 cannot be met by
  // a puzzle that reports its completion twice in one frame.
  int completions = 0;
  s.page->PuzzleCompleted.Add([&](const TaskModel& task) {
    ++completions;
    EXPECT_EQ(task.ThingName, "cat");
  });
  // The finger goes down on the first dot and stays down until the last one: the puzzle is drawn
  // in a single stroke, and the buttons must remain hidden for the whole of it.
  s.t.TouchDown(0, s.ScreenOf(s.DotAt(0).Owner()));
  s.t.Step(2);
  EXPECT_FALSE(Shown(s.next));
  EXPECT_FALSE(Shown(s.prev));
  EXPECT_TRUE(Shown(s.home));
  EXPECT_FALSE(s.page->NavigationEnable);
  for (std::size_t i = 1; i < 4; ++i) {
    s.t.TouchMove(0, s.ScreenOf(s.DotAt(i).Owner()));
    s.t.Step(2);
    EXPECT_FALSE(Shown(s.next) || Shown(s.prev)) << "dot " << i;
    EXPECT_TRUE(Shown(s.home));
  }
  s.t.TouchUp(0, s.ScreenOf(s.DotAt(3).Owner()));
  // Completion is waited for, not expected at once after the finger lifts; the buttons are checked
  // only when the event has arrived.
  ASSERT_TRUE(s.t.StepUntil([&] { return completions == 1; }, 600));
  EXPECT_TRUE(Shown(s.next) && Shown(s.prev) && Shown(s.home));
  EXPECT_TRUE(s.page->NavigationEnable);
  // No automatic advance: the child chooses.
  s.t.StepSeconds(3.0);
  EXPECT_EQ(s.Thing(), "cat");
  s.Tap(*s.next);
  EXPECT_EQ(s.Thing(), "dog");
}

TEST(ConnectDotsPage, TheFirstBackKeyDuringAPuzzleBringsTheButtonsBackASecondGoesBack) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  s.TouchDot(0);
  ASSERT_FALSE(Shown(s.next));
  // This press is used up by bringing the buttons back. The page stays active and keeps its four
  // dots, and only the next press, made with the buttons visible, leaves for the menu.
  s.t.PressBack();
  s.t.Step(3);
  EXPECT_TRUE(Shown(s.next) && Shown(s.prev));
  EXPECT_EQ(s.controller().ActivPage(), s.page);
  EXPECT_EQ(s.drawer->PointsList.size(), 4u);  // the puzzle goes on
  s.t.PressBack();
  s.t.Step(2);
  s.StepSlide();
  EXPECT_EQ(s.controller().ActivPage(), s.menu);
  EXPECT_TRUE(s.drawer->PointsList.empty());
}

TEST(ConnectDotsPage, TheBackKeyWithNoPuzzleStartedGoesBackAtOnce) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  s.t.PressBack();
  s.t.Step(2);
  s.StepSlide();
  EXPECT_EQ(s.controller().ActivPage(), s.menu);
}

TEST(ConnectDotsPage, ThePageClipFollowsTheScreenDuringAPuzzle) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  s.TouchDot(0);
  ASSERT_FALSE(s.page->NavigationEnable);
  // The screen changes size while the puzzle has navigation switched off, which must not stop the
  // page from refitting its clip region to the new width and height.
  s.t.engine().GetScreen().SetSize(1600, 1000);
  s.t.Step(2);
  const auto* clip = s.page->Owner().GetComponent<ui::UIPanel>();
  EXPECT_EQ(clip->baseClipRegion, platform::Vector4(0, 0, 1600, 1000));
}

TEST(ConnectDotsPage, TheHandShowsAfterTheHintModeDelayOncePerPuzzle) {
  struct Case {
    OptionsProvider::EnumHint mode;
    std::optional<double> delay;  // none: no hand at all
  };
  // Delays are in seconds from the moment before the category is opened. The mode's name is not
  // the whole wait: ThreeSeconds shows the hand after 6.0 seconds, three later than Always.
  const Case cases[] = {
      {OptionsProvider::EnumHint::Always, 3.0},
      {OptionsProvider::EnumHint::ThreeSeconds, 6.0},
      {OptionsProvider::EnumHint::Never, std::nullopt},
  };
  for (const Case& c : cases) {
    GamePagesScene s;
    Application::AppOptions->SetHintMode(c.mode);
    s.Start();
    // Read before OpenCategory, so the time spent opening the page is part of the measured delay.
    const double shownAt = Now(s);
    s.OpenCategory("animals");
    std::vector<double> appearances;
    bool wasShown = false;
    // Watches 15 seconds, well past the longest delay of 6.0, and records only changes from hidden
    // to shown. A hand that stays visible for many frames counts once; one that came back would
    // add a second entry and fail the size check.
    while (Now(s) < shownAt + 15.0) {
      const bool shown = Shown(&s.hand->Owner());
      if (shown && !wasShown) appearances.push_back(Now(s) - shownAt);
      wasShown = shown;
      s.t.Step();
    }
    if (!c.delay) {
      EXPECT_TRUE(appearances.empty()) << static_cast<int>(c.mode);
      EXPECT_FALSE(s.line->Owner().ActiveSelf());
      continue;
    }
    ASSERT_EQ(appearances.size(), 1u) << static_cast<int>(c.mode);
    EXPECT_NEAR(appearances[0], *c.delay, 2.5 / 60) << static_cast<int>(c.mode);
    // Every puzzle shown starts its own hint.
    s.Tap(*s.next);
    const double nextAt = Now(s);
    ASSERT_TRUE(s.t.StepUntil([&] { return Shown(&s.hand->Owner()); }, 900));
    EXPECT_NEAR(Now(s) - nextAt, *c.delay, 2.5 / 60);
  }
}

TEST(ConnectDotsPage, TheHandDragsTheFirstDotToTheSecondWithTheLineFollowingIt) {
  GamePagesScene s;
  Application::AppOptions->SetHintMode(OptionsProvider::EnumHint::Always);
  s.Start();
  s.OpenCategory("animals");
  std::optional<double> pressedAt;
  // The press marks the start of the drag and is the zero point for the 1.8 second travel time
  // checked below.
  s.hand->SetOnpressed([&] { pressedAt = Now(s); });
  ASSERT_TRUE(s.t.StepUntil([&] { return Shown(&s.hand->Owner()); }, 400));
  SceneObject& holder = *s.page->HintHandParent;
  const Vector3 from = s.DotAt(0).Owner().Position();
  const Vector3 to = s.DotAt(1).Owner().Position();
  // The line follows the hand from the first dot while it drags. It is
  // redrawn at fixed steps, so it may be up to three frames behind.
  const float span = Distance(from, to);
  // Distance the hand covers in one frame when the drag takes 1.8 seconds at 60 frames a second,
  // which is 108 frames. For dots 216 units apart that would be 2 units a frame.
  const float frameTravel = span / (1.8f * 60.0f);
  EXPECT_LT(Distance(holder.Position(), from), 2 * frameTravel);
  EXPECT_TRUE(s.hand->IsAnimating());
  int framesDrawn = 0;
  bool lineSeen = false;
  std::optional<double> arrivedAt;
  // Ends when the hand is within half a unit of the full distance. The 30 second limit keeps a
  // hand that never arrives from hanging the test; arrivedAt then stays empty and the assertion
  // after the loop reports it.
  while (!arrivedAt && Now(s) < 30.0) {
    s.t.Step();
    const float travelled = Distance(holder.Position(), from);
    if (travelled >= span - 0.5f) {
      arrivedAt = Now(s);
      break;
    }
    // The counter grows only in frames where the line is being redrawn. The first three of those
    // are skipped because the line may not have caught up with the hand yet, so checks begin with
    // the fourth.
    if (!s.line->IsRedrawing() || ++framesDrawn <= 3) continue;
    lineSeen = true;
    // The line is anchored at the first dot, so its own position stays there while only its width
    // grows with the hand.
    const Vector3 dotLocal = s.DotAt(0).Owner().LocalPosition();
    EXPECT_EQ(s.line->Owner().LocalPosition().x, dotLocal.x);
    EXPECT_EQ(s.line->Owner().LocalPosition().y, dotLocal.y);
    // The width may trail by three frames of travel, plus one unit of slack.
    EXPECT_NEAR(static_cast<float>(s.line->Widget->width), travelled, 3 * frameTravel + 1.0f);
  }
  ASSERT_TRUE(pressedAt.has_value());
  ASSERT_TRUE(arrivedAt.has_value());
  EXPECT_NEAR(*arrivedAt - *pressedAt, 1.8, 2.5 / 60);
  EXPECT_TRUE(lineSeen);
  EXPECT_EQ(s.drawer->IndexOfLastClickedDot, 0);
  EXPECT_EQ(s.DotAt(0).TouchStatus(), DotStatus::StatusTarget);  // only shown, not connected

  // Then the line goes, and a second later the hand.
  ASSERT_TRUE(s.t.StepUntil([&] { return !s.line->Owner().ActiveSelf(); }, 300));
  ASSERT_TRUE(s.t.StepUntil([&] { return !Shown(&s.hand->Owner()); }, 120));
  EXPECT_FALSE(s.line->IsRedrawing());
}

TEST(ConnectDotsPage, TouchingTheFirstDotStopsTheHint) {
  struct Case {
    double touchAfter;  // seconds after the puzzle is shown
    const char* when;
  };
  // In the Always mode the hand appears at about 3.0 seconds and drags for 1.8, until about 4.8.
  // So 1.0 falls in the wait, 4.5 in the drag, and 12.0 well after the hand has gone.
  const Case cases[] = {{1.0, "while the hint waits"}, {4.5, "while the hand drags"}, {12.0, "after the hand is gone"}};
  for (const Case& c : cases) {
    GamePagesScene s;
    Application::AppOptions->SetHintMode(OptionsProvider::EnumHint::Always);
    s.Start();
    const double shownAt = Now(s);
    s.OpenCategory("animals");
    // Opening the category has already used some of the time, so only the rest up to the wanted
    // moment is stepped.
    s.t.StepSeconds(shownAt + c.touchAfter - Now(s));
    ASSERT_EQ(s.Count("STOPED HINT"), 0) << c.when;
    s.TouchDot(0);
    // One entry is expected in the last case too: a hint whose hand has already gone still counts
    // as stoppable until the first dot is touched.
    EXPECT_EQ(s.Count("STOPED HINT"), 1) << c.when;
    EXPECT_EQ(s.DotAt(0).TouchStatus(), DotStatus::StatusSource) << c.when;
    EXPECT_FALSE(Shown(&s.hand->Owner())) << c.when;
    EXPECT_FALSE(s.hand->IsAnimating()) << c.when;
    EXPECT_FALSE(s.line->Owner().ActiveSelf()) << c.when;
    // Later dots find no hint to stop, and none comes back.
    s.TouchDot(1);
    s.t.StepSeconds(8.0);
    EXPECT_EQ(s.Count("STOPED HINT"), 1) << c.when;
    EXPECT_FALSE(Shown(&s.hand->Owner())) << c.when;
  }
}

// The same touch logs "STOPED HINT" once in the Always mode, so the message depends on a hint
// having been set up and not on the touch alone.
TEST(ConnectDotsPage, WithNeverThereIsNoHintToStop) {
  GamePagesScene s;
  Application::AppOptions->SetHintMode(OptionsProvider::EnumHint::Never);
  s.Start();
  s.OpenCategory("animals");
  s.t.StepSeconds(2.5);
  s.TouchDot(0);
  EXPECT_EQ(s.Count("STOPED HINT"), 0);
  EXPECT_FALSE(Shown(&s.hand->Owner()));
}

TEST(ConnectDotsPage, TouchingThePuzzleWhileThePanelIsOpenClosesItAndStillConnectsTheDot) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  s.Tap(s.RibbonPoint());
  s.t.StepSeconds(0.6);
  ASSERT_TRUE(s.panel->IsOpened);

  // Pressed and released separately, since the panel's Enable flag follows the finger: it drops
  // with the touch, stays false after the panel has closed, and returns only after the release. A
  // plain tap would pass over that middle state.
  s.t.TouchDown(0, s.ScreenOf(s.DotAt(0).Owner()));
  s.t.Step(2);
  // One touch does both jobs: it connects the dot and starts closing the panel. If the panel
  // swallowed it, the player would have to touch the dot twice.
  EXPECT_EQ(s.DotAt(0).TouchStatus(), DotStatus::StatusSource);
  EXPECT_FALSE(s.panel->Enable);
  EXPECT_TRUE(s.panel->Animating());
  s.t.StepSeconds(0.6);  // the finger still down
  EXPECT_FALSE(s.panel->IsOpened);
  EXPECT_FLOAT_EQ(s.panel->Owner().LocalPosition().y, s.panel->NormalPanelPosition.y);
  EXPECT_FALSE(s.panel->Enable);
  // The ribbon does not react until the finger is lifted: a second finger's tap on it does nothing.
  s.t.TouchDown(1, s.RibbonPoint());
  s.t.Step(2);
  s.t.TouchUp(1, s.RibbonPoint());
  s.t.Step(2);
  EXPECT_FALSE(s.panel->Animating());
  EXPECT_FLOAT_EQ(s.panel->Owner().LocalPosition().y, s.panel->NormalPanelPosition.y);
  s.t.TouchUp(0, s.ScreenOf(s.DotAt(0).Owner()));
  s.t.Step(3);
  EXPECT_TRUE(s.panel->Enable);
  s.Tap(s.RibbonPoint());
  EXPECT_TRUE(s.panel->Animating());
}

TEST(ConnectDotsPage, AReversedCaptionStrategyPlaysTheReverseIntroTwoSecondsAfterTheTransition) {
  // The second pass keeps the scene's own tasks manager and is the control: it shows that the
  // intro belongs to the reversed captions and is not played on every puzzle.
  for (const bool reversed : {true, false}) {
    GamePagesScene s;
    if (reversed) s.page->SetTasksManager(std::make_shared<ReversedTasksManager>());
    s.Start();
    s.controller().NavitageTo(s.page->GetLink(), std::any(std::string("animals")));
    // The slide is over when the page's x reaches 0. That moment is caught here because the two
    // seconds count from the end of the transition, not from the navigation call.
    ASSERT_TRUE(s.t.StepUntil([&] { return s.page->Owner().LocalPosition().x == 0.0f; }, 60));
    const double completedAt = Now(s);
    if (!reversed) {
      // Twice the two-second delay, so an intro that was wrongly scheduled would have started by
      // now.
      s.t.StepSeconds(4.0);
      EXPECT_EQ(s.AudioStarts("dots_intro_reverse"), 0);
      continue;
    }
    EXPECT_EQ(s.DotAt(0).DotModel->Caption, "4");
    ASSERT_TRUE(s.t.StepUntil([&] { return s.AudioStarts("dots_intro_reverse") == 1; }, 300));
    EXPECT_NEAR(Now(s) - completedAt, 2.0, 2.5 / 60);
  }
}

TEST(ConnectDotsPage, LeavingStopsAllSoundsRemovesTheDotsAndUnloadsBothPictures) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  s.TouchDot(0);
  // Weak pointers watch the textures without keeping them alive. Clearing mainTexture alone would
  // not be enough: they expire only once the last owner has let go.
  std::weak_ptr<platform::Texture> back = s.background->mainTexture;
  std::weak_ptr<platform::Texture> thing = s.picture->mainTexture;
  ASSERT_FALSE(back.expired() || thing.expired());
  // Gives the page something to silence, so the Stop entry looked for after leaving can be tied to
  // this clip.
  EntryPointBase::MediaPlayer->PlaySound("Things/animals/cat", false, true);
  s.t.Step(2);
  ASSERT_EQ(s.AudioStarts("Things/animals/cat"), 1);

  s.controller().GoBack();
  s.StepSlide();
  EXPECT_EQ(s.controller().ActivPage(), s.menu);
  const auto& log = s.t.engine().GetAudio().AudioLog();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const platform::AudioLogEntry& e) {
    return e.Event == platform::AudioLogEvent::Stop && e.Clip.find("Things/animals/cat") != std::string::npos;
  }));
  EXPECT_TRUE(s.drawer->PointsList.empty());
  EXPECT_TRUE(s.page->Owner().GetComponentsInChildren<Dot>(true).empty());
  EXPECT_EQ(s.background->mainTexture, nullptr);
  EXPECT_EQ(s.picture->mainTexture, nullptr);
  EXPECT_TRUE(back.expired());
  EXPECT_TRUE(thing.expired());
  EXPECT_FALSE(s.panel->IsOpened);
}

TEST(ConnectDotsPage, ComingBackToThePageStartsTheCategoryAfresh) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  // Moves off the first puzzle, so an index carried over from this visit would show as a wrong
  // puzzle in the next category.
  s.Tap(*s.next);
  ASSERT_EQ(s.Thing(), "dog");
  s.controller().GoBack();
  s.StepSlide();
  s.OpenCategory("toys");
  EXPECT_EQ(s.Thing(), "ball");
  EXPECT_EQ(s.drawer->PointsList.size(), 4u);
  // Still two icons after the second visit: the strip must not gain another set each time the page
  // is opened.
  EXPECT_EQ(GamePagesScene::Icons(*s.panelStrip).size(), 2u);
  EXPECT_EQ(GamePagesScene::SelectedIcons(*s.panelStrip), std::vector<std::string>{"toys"});
  // One subscription to the touch area: a touch connects one dot, once.
  s.TouchDot(0);
  EXPECT_EQ(s.DotAt(0).TouchStatus(), DotStatus::StatusSource);
  EXPECT_EQ(s.AudioStarts("Dots/n1"), 1);
}

TEST(ConnectDotsPage, APanelCategoryChangeStartsThatCategoryAtItsFirstPuzzle) {
  GamePagesScene s;
  s.Start();
  s.OpenCategory("animals");
  s.Tap(*s.next);
  // Leaves a puzzle in progress, with the buttons hidden and navigation off, so the category
  // change has some state to clear.
  s.TouchDot(0);
  ASSERT_EQ(s.Thing(), "dog");
  s.Tap(s.RibbonPoint());
  s.t.StepSeconds(2.0);  // open, and the strip settled on its spring
  ASSERT_TRUE(s.panel->IsOpened);
  UICategory* toys = GamePagesScene::Icons(*s.panelStrip).at(1);
  s.Tap(toys->Owner());
  EXPECT_EQ(s.Category(), "toys");
  EXPECT_EQ(s.Thing(), "ball");
  EXPECT_EQ(s.drawer->CurrentTask()->CategoryName, "toys");
  EXPECT_EQ(s.DotAt(0).TouchStatus(), DotStatus::StatusTarget);
  EXPECT_EQ(GamePagesScene::SelectedIcons(*s.panelStrip), std::vector<std::string>{"toys"});
  // The puzzle that was in progress is over: the buttons and the back key work again.
  EXPECT_TRUE(Shown(s.next) && Shown(s.prev));
  EXPECT_TRUE(s.page->NavigationEnable);
  s.Tap(*s.next);
  EXPECT_EQ(s.Thing(), "car");
  // One press is enough to reach the menu. Had the old puzzle still counted as in progress, this
  // press would only have brought the buttons back.
  s.t.PressBack();
  s.t.Step(2);
  s.StepSlide();
  EXPECT_EQ(s.controller().ActivPage(), s.menu);
}

TEST(ConnectDotsPage, ATaskButtonWithoutAGamePageSaysSo) {
  GamePagesScene s;
  SceneObject* stray = s.t.CreateObject("Stray", s.root);
  auto* button = stray->AddComponent<UIButtonNextTask>();
  // Points the button at the menu's object, which carries no game page. It is set before the step
  // that makes the button look for one, and the error names both objects.
  button->GamePage = &s.menu->Owner();
  s.t.Step();
  EXPECT_TRUE(s.t.HasLog(LogLevel::Error, "Button \"Stray\": there is no game page on \"Categories Menu\""));
}

}  // namespace
}  // namespace dots
