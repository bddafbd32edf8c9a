/*
 * Plays dot-to-dot puzzles through GameTaskDrawer with hand-made pointers and checks dot states,
 * line ends, sounds, the picture's fade and the completion callback. The fixture builds a small
 * scene and writes its own pictures, sounds and scaling rules to a temporary folder. Show passes a
 * task to InitWithTaskModel and then to DrawTask, Touch and Release feed the pointer handler, and
 * stepping the engine lets the pause, the animation and the spoken name run. A walk starts at a
 * random point in a random direction, so tests find dots by their place in PointsList, not by
 * their place in the outline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/Application.h"
#include "game/GameTaskDrawer.h"
#include "game/LettersCaptionStrategy.h"
#include "game/NumbersCaptionStrategy.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"
#include "support/TestSounds.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Half of the screen size, 960 by 600, is what ScreenOf adds to turn units counted from the centre
// into pixels counted from the bottom left.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1200;
// The puzzle area: the design space at one pixel per unit, centred on the screen.
constexpr int AreaWidth = 1250;
constexpr int AreaHeight = 750;

platform::Template TestDotTemplate() {
  return platform::Template("Dot", [](SceneObject& root) {
    auto* disc = root.AddComponent<ui::UISprite>();
    auto* caption = SceneObject::Create("Caption", &root)->AddComponent<ui::UILabel>();
    caption->fontSize = 64;
    // With world space off, the line's points are relative to the dot itself, which is why the
    // tests compare LineEnd with differences between two dot positions.
    root.AddComponent<ui::LineRenderer>()->useWorldSpace = false;
    auto* dot = root.AddComponent<Dot>();
    dot->MyWidget = disc;
    dot->MyCaptionLabel = caption;
  });
}

nlohmann::json Outline(std::initializer_list<std::pair<int, int>> points) {
  // Starting from an explicit array makes an outline without points an empty list instead of a
  // JSON null. A pair such as {200, 300} becomes the list [200, 300], because nlohmann makes an
  // object only of pairs that begin with a string.
  nlohmann::json dots = nlohmann::json::array();
  for (const auto& [x, y] : points) dots.push_back({x, y});
  return dots;
}

class GameTaskDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("Images/Backgrounds/meadow_bg_1920x1200.png", testing::TwoPixelPng());
    assets.Write("Images/Things/animals/cat.png", testing::TwoPixelPng());
    // The coefficient is a string with a decimal comma. At 1,0 a picture pixel is one unit;
    // ThePictureIsSizedByTheGraphicCoefficient replaces the file to try another value.
    assets.Write("ScalingRules.json", R"({"scaleCoeff": "1,0"})");
    // Clips for captions 1 to 12 are enough for the number captions used here, the longest puzzle
    // having ten dots.
    for (int n = 1; n <= 12; ++n) assets.Write("Sounds/Dots/n" + std::to_string(n) + ".wav", testing::ToneWav(0.2));
    for (int n = 1; n <= 26; ++n) {
      assets.Write("Sounds/Corrects/correct" + std::to_string(n) + ".wav", testing::ToneWav(0.3));
    }
    assets.Write("Sounds/Things/animals/cat.wav", testing::ToneWav(0.5));
    t.engine().GetResources().SetRoot(assets.Path());
    // A fixed seed makes the random starts and directions repeat from run to run, so the spread
    // checked over 24 walks does not vary by chance.
    t.engine().GetRandom().SetSeed(7);

    SceneObject* root = t.CreateObject("Entry");
    root->AddComponent<Application>();
    SceneObject* uiRoot = t.CreateObject("UI Root", root);
    uiRoot->AddComponent<ui::UIRoot>();
    area = t.CreateObject("Area", uiRoot)->AddComponent<ui::UIWidget>();
    area->SetDimensions(AreaWidth, AreaHeight);
    picture = t.CreateObject("Picture", &area->Owner())->AddComponent<ui::UITexture>();
    // Starts transparent, so an alpha of 1 later on can only come from the finish of a puzzle.
    picture->SetAlpha(0.0f);
    back = t.CreateObject("Background", uiRoot)->AddComponent<ui::UITexture>();
    drawer = t.CreateObject("Drawer", root)->AddComponent<GameTaskDrawer>();
    drawer->BackTexture = back;
    drawer->PictureTexture = picture;
    drawer->DotTemplate = TestDotTemplate();
    drawer->OnDotClick = [this] { ++dotClicks; };
    drawer->OnPuzzleComplete = [this] { ++completions; };
    // The step comes after the drawer's fields and callbacks are set, so the scene's first frame
    // already runs with them in place.
    t.Step();
  }

  // May be called repeatedly in one test: the new task replaces the old dots, as the ten-dot count
  // after each of 24 calls shows. Without a strategy the captions are 1, 2, 3 and so on in walk
  // order.
  void Show(nlohmann::json dots, std::shared_ptr<ICaptionStrategy> strategy = nullptr) {
    if (strategy == nullptr) strategy = std::make_shared<NumbersCaptionStrategy>(1, 1);
    drawer->InitWithTaskModel(TaskModel("meadow", "animals", "cat", std::move(dots)), strategy);
    drawer->DrawTask("animals");
  }

  // The index is the place in the walk, so DotAt(0) is the first dot to touch whichever outline
  // point it came from. An index past the end throws from at() instead of reading outside the
  // list.
  Dot& DotAt(std::size_t index) { return *drawer->PointsList.at(index).Get(); }
  // The screen point (bottom-left origin) of a dot's centre, plus an offset in area units.
  static Vector2 ScreenOf(const Dot& dot, Vector2 offset = {}) {
    const Vector3 local = dot.Owner().LocalPosition();
    // A dot at (-100, 50) gives the screen point (860, 650). This holds while the area is centred
    // and one unit is one pixel.
    return {local.x + offset.x + ScreenWidth * 0.5f, local.y + offset.y + ScreenHeight * 0.5f};
  }
  void Touch(Vector2 point) {
    Pointer pointer(0, PointerActionEnum::Down, Vector3(point.x, point.y, 0), {});
    // Calls the handler directly, so a touch takes effect at once, without an engine step. What is
    // timed, such as a caption's sound, still needs one.
    drawer->PointerManipulationHandler(pointer, nullptr);
  }
  void Release(Vector2 point) {
    Pointer pointer(0, PointerActionEnum::Up, Vector3(point.x, point.y, 0), {});
    drawer->PointerManipulationHandler(pointer, nullptr);
  }
  // Touches the dots in walk order, since connecting one makes the next the target. No time passes
  // in between, so the pause before the finish is counted from the return of this method.
  void ConnectAll() {
    for (std::size_t i = 0; i < drawer->PointsList.size(); ++i) Touch(ScreenOf(DotAt(i)));
  }
  // Counts over the whole log since the engine was made, so a later check in the same test
  // includes earlier starts. A shorter prefix covers a whole folder of clips.
  int Starts(std::string_view clipPrefix) {
    const auto& log = t.engine().GetAudio().AudioLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const platform::AudioLogEntry& e) {
      return e.Event == platform::AudioLogEvent::Start && e.Clip.starts_with(clipPrefix);
    }));
  }
  // Point 1 is the loose end of the line, relative to the dot that owns it; zero means the line is
  // drawn back into its dot.
  static Vector3 LineEnd(const Dot& dot) { return dot.MyLineRenderer->GetPosition(1); }

  // Members are destroyed in reverse order, so declaring the folder before the engine keeps it
  // alive for as long as the engine has it as its resource root.
  testing::TempFolder assets;
  testing::TestEngine t{0.01, ScreenWidth, ScreenHeight};
  ui::UIWidget* area = nullptr;
  ui::UITexture* picture = nullptr;
  ui::UITexture* back = nullptr;
  GameTaskDrawer* drawer = nullptr;
  int dotClicks = 0;
  int completions = 0;
};

TEST_F(GameTaskDrawerTest, WalksTheWholeOutlineFromARandomPointInARandomDirection) {
  // Ten points on a row, x = 100 * file index, so a dot's x names its point.
  nlohmann::json row = nlohmann::json::array();
  for (int i = 0; i < 10; ++i) row.push_back({100 * (i + 1), 300});
  std::set<int> firsts;
  std::set<int> directions;
  for (int run = 0; run < 24; ++run) {
    Show(row);
    ASSERT_EQ(drawer->PointsList.size(), 10u);
    std::vector<int> order;
    // The x values run from 100 to 1000, so 700 gives 700 / 100 - 1 = 6, the point's index in the
    // row.
    for (std::size_t i = 0; i < 10; ++i) order.push_back(static_cast<int>(DotAt(i).DotModel->X) / 100 - 1);
    // The added 10 keeps the remainder from being negative. Going from point 9 to point 0 gives
    // -9, then 1, a forward step; from 0 to 9 gives 9, so the step is -1. Other jumps also yield
    // -1 here and then fail in the loop below.
    const int step = ((order[1] - order[0]) % 10 + 10) % 10 == 1 ? 1 : -1;
    for (std::size_t i = 1; i < 10; ++i) {
      ASSERT_EQ(((order[i] - order[i - 1] - step) % 10 + 10) % 10, 0) << "not a walk around the outline";
    }
    firsts.insert(order[0]);
    directions.insert(step);
    EXPECT_EQ(DotAt(0).TouchStatus(), DotStatus::StatusTarget);
    EXPECT_EQ(DotAt(1).TouchStatus(), DotStatus::StatusNone);
    EXPECT_EQ(DotAt(0).DotModel->Caption, "1");
    EXPECT_EQ(DotAt(9).DotModel->Caption, "10");
  }
  EXPECT_GT(firsts.size(), 3u);
  EXPECT_EQ(directions.size(), 2u);
}

TEST_F(GameTaskDrawerTest, ReversedCaptionsCountDownFromTheLastDot) {
  class Reversed final : public NumbersCaptionStrategy {
   public:
    Reversed() : NumbersCaptionStrategy(1, 2) {}
    bool IsReversable() const override { return true; }
  };
  // Five captions starting at 1 with a step of 2 end at 1 + 4 * 2 = 9, so the reversed walk reads
  // 9, 7, 5, 3, 1. The random start does not matter, because captions follow the walk and not the
  // outline.
  Show(Outline({{200, 200}, {600, 200}, {600, 500}, {400, 600}, {200, 500}}), std::make_shared<Reversed>());
  std::vector<std::string> captions;
  for (const auto& dot : drawer->PointsList) captions.push_back(dot->DotModel->Caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"9", "7", "5", "3", "1"}));
}

TEST_F(GameTaskDrawerTest, ATouchConnectsTheTargetWithinThirtyUnitsOfItsBox) {
  struct Case {
    Vector2 offset;  // from the box's edge, outwards
    bool connects;
  };
  const Case cases[] = {{{-29, 0}, true}, {{-31, 0}, false}, {{29, 0}, true},  {{31, 0}, false},
                        {{0, 29}, true},  {{0, -31}, false}, {{0, -29}, true}, {{0, 31}, false}};
  for (const Case& c : cases) {
    // A fresh puzzle per case, because a connected dot would no longer be the target for the next
    // offset.
    Show(Outline({{300, 300}, {900, 300}, {900, 600}}));
    const Dot& target = DotAt(0);
    const float halfW = static_cast<float>(target.MyWidget->width) * 0.5f;
    const float halfH = static_cast<float>(target.MyWidget->height) * 0.5f;
    // Picks the edge on the side the offset points to, so an offset of -29 lands 29 units left of
    // the box, at -halfW - 29 from the centre. An axis without offset stays on the centre line.
    const Vector2 edge{c.offset.x < 0 ? -halfW : (c.offset.x > 0 ? halfW : 0.0f),
                       c.offset.y < 0 ? -halfH : (c.offset.y > 0 ? halfH : 0.0f)};
    Touch(ScreenOf(target, edge + c.offset));
    EXPECT_EQ(target.TouchStatus() == DotStatus::StatusSource, c.connects) << c.offset.x << ", " << c.offset.y;
    // Drawing a puzzle does not put it in process; the first connected dot does.
    EXPECT_EQ(drawer->PuzzleInProcess, c.connects);
  }
}

TEST_F(GameTaskDrawerTest, OnlyTheTargetReactsAndTheLineFollowsTheFingerUntilItIsLifted) {
  Show(Outline({{200, 200}, {600, 200}, {1000, 200}, {1000, 600}}));
  Touch(ScreenOf(DotAt(0)));
  ASSERT_EQ(DotAt(1).TouchStatus(), DotStatus::StatusTarget);
  EXPECT_EQ(dotClicks, 1);

  Touch(ScreenOf(DotAt(2)));  // not the target: nothing happens to it
  EXPECT_EQ(DotAt(2).TouchStatus(), DotStatus::StatusNone);
  EXPECT_EQ(drawer->IndexOfLastClickedDot, 0);
  // The rubber line runs from dot 0 to the finger.
  const Vector3 finger =
      Vector3(ScreenOf(DotAt(2)).x - ScreenWidth * 0.5f, ScreenOf(DotAt(2)).y - ScreenHeight * 0.5f, 0);
  // The drawer places the end relative to dot 0 and at a depth of 1, so the finger's position has
  // to be reduced by the dot's own.
  EXPECT_EQ(LineEnd(DotAt(0)), Vector3(finger.x - DotAt(0).Owner().LocalPosition().x,
                                       finger.y - DotAt(0).Owner().LocalPosition().y, 1.0f));

  Release(ScreenOf(DotAt(2)));
  // Lifting the finger takes the loose line back but keeps dot 0 as the source, so the next touch
  // goes on from there.
  EXPECT_EQ(LineEnd(DotAt(0)), Vector3::Zero());

  Touch(ScreenOf(DotAt(1)));  // a new touch near the target still connects it
  EXPECT_EQ(DotAt(1).TouchStatus(), DotStatus::StatusSource);
  EXPECT_EQ(DotAt(0).TouchStatus(), DotStatus::StatusConnected);
  const Vector3 fixed = DotAt(1).Owner().LocalPosition() - DotAt(0).Owner().LocalPosition();
  EXPECT_EQ(LineEnd(DotAt(0)), Vector3(fixed.x, fixed.y, 1.0f));
  EXPECT_EQ(drawer->IndexOfLastClickedDot, 1);
  EXPECT_EQ(drawer->IndexOfNextDot(), 2);
  EXPECT_EQ(dotClicks, 2);
}

// After a connection the handler tests the same point against the new target, so one call can
// connect several dots, and the callback runs once per connected dot: four times here.
TEST_F(GameTaskDrawerTest, OnePointerConnectsDotsLyingOnTopOfEachOther) {
  Show(Outline({{500, 400}, {500, 400}, {500, 400}, {500, 400}}));
  int afterEach = 0;
  const Vector2 point = ScreenOf(DotAt(0));
  drawer->PointerManipulationHandler(Pointer(0, PointerActionEnum::Down, Vector3(point.x, point.y, 0), {}),
                                     [&] { ++afterEach; });
  EXPECT_EQ(afterEach, 4);
  EXPECT_EQ(drawer->IndexOfLastClickedDot, 3);
  t.StepSeconds(5.0);
  EXPECT_TRUE(drawer->PuzzleDone());
}

TEST_F(GameTaskDrawerTest, TheLastDotClosesTheOutlineAndTheFinishRevealsThePicture) {
  Show(Outline({{200, 200}, {600, 200}, {600, 500}}));
  ConnectAll();
  // The last dot has no successor, so its line goes back to the first dot and closes the outline.
  const Vector3 toFirst = DotAt(0).Owner().LocalPosition() - DotAt(2).Owner().LocalPosition();
  EXPECT_EQ(LineEnd(DotAt(2)), Vector3(toFirst.x, toFirst.y, 1.0f));
  EXPECT_EQ(Starts("Sounds/Dots/n"), 0);  // each caption starts 10 ms later
  t.StepSeconds(0.05);
  EXPECT_EQ(Starts("Sounds/Dots/n"), 3);

  t.StepSeconds(0.7);  // the 750 ms pause: nothing yet
  EXPECT_EQ(picture->Alpha(), 0.0f);
  // Now 0.05 + 0.7 + 1.6 = 2.35 s have passed since the last touch, just beyond the 0.75 s pause
  // and the 1.5 s animation, which end at 2.25 s.
  t.StepSeconds(1.6);
  EXPECT_FLOAT_EQ(picture->Alpha(), 1.0f);
  EXPECT_EQ(DotAt(0).MyWidget->Alpha(), 0.0f);
  EXPECT_EQ(DotAt(0).MyLineRenderer->startColor, platform::Color(0.8f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Starts("Sounds/Corrects/correct"), 1);
  EXPECT_TRUE(drawer->PuzzleDone());
  EXPECT_FALSE(drawer->PuzzleInProcess);
  EXPECT_EQ(completions, 0);  // the name is still to come

  // The name begins 1.5 s after the animation, at 3.75 s, and ends at 4.25 s; this step reaches
  // 4.45 s. Completion is reported after the name, not when PuzzleDone turns true.
  t.StepSeconds(2.1);  // 1.5 s before the name, 0.5 s of name
  EXPECT_EQ(Starts("Sounds/Things/animals/cat"), 1);
  EXPECT_EQ(completions, 1);

  // A new touch on the finished picture says its name again; a held finger does not repeat it.
  Touch({100, 100});
  t.StepSeconds(0.05);
  Pointer held(0, PointerActionEnum::Move, Vector3(100, 100, 0), {});
  for (int frame = 0; frame < 5; ++frame) {
    drawer->PointerManipulationHandler(held, nullptr);
    t.StepSeconds(0.05);
  }
  // One start belongs to the finish and one to the new touch; the five Move events added none.
  EXPECT_EQ(Starts("Sounds/Things/animals/cat"), 2);
}

TEST_F(GameTaskDrawerTest, TwoDotsCloseOnTheSameSegmentAndOneDotNeverFinishes) {
  Show(Outline({{300, 300}, {800, 300}}));
  ConnectAll();
  const Vector3 between = DotAt(1).Owner().LocalPosition() - DotAt(0).Owner().LocalPosition();
  EXPECT_EQ(LineEnd(DotAt(0)), Vector3(between.x, between.y, 1.0f));
  // The second dot's line is the first one reversed, since with two dots the closing segment runs
  // back over the only side.
  EXPECT_EQ(LineEnd(DotAt(1)), Vector3(-between.x, -between.y, 1.0f));
  t.StepSeconds(5.0);
  EXPECT_EQ(completions, 1);

  Show(Outline({{300, 300}}));
  Touch(ScreenOf(DotAt(0)));
  EXPECT_TRUE(drawer->PuzzleInProcess);
  t.StepSeconds(5.0);
  EXPECT_FALSE(drawer->PuzzleDone());
  // The count is still the one from the two-dot puzzle: a lone dot can be touched and puts the
  // puzzle in process, but has nothing to close on.
  EXPECT_EQ(completions, 1);
}

TEST_F(GameTaskDrawerTest, TheSoundSwitchesSilenceTheirSounds) {
  // The switches are set before the puzzle is shown and played, so they hold for the captions, the
  // finish and the name alike.
  Application::AppOptions->SetPlayPointsSound(false);
  Application::AppOptions->SetPlayFinishMusic(false);
  Application::AppOptions->SetPlayTitleSound(false);
  Show(Outline({{200, 200}, {600, 200}, {600, 500}}));
  ConnectAll();
  t.StepSeconds(2.3);         // 750 ms pause + 1.5 s animation
  EXPECT_EQ(completions, 1);  // at once when the name is not spoken
  t.StepSeconds(3.0);
  EXPECT_TRUE(t.engine().GetAudio().AudioLog().empty());
}

TEST_F(GameTaskDrawerTest, ClearEndsThePuzzleAtAnyStateAndUnloadGivesThePicturesBack) {
  Show(Outline({{200, 200}, {600, 200}, {600, 500}}));
  ASSERT_NE(picture->mainTexture, nullptr);
  ASSERT_NE(back->mainTexture, nullptr);
  ConnectAll();
  t.StepSeconds(0.3);  // within the pause before the finish
  // Clear empties PointsList, so a copy of the references is kept. They turn null once the dots
  // are destroyed, which the step below gives time for.
  std::vector<platform::Ref<Dot>> dots = drawer->PointsList;
  drawer->Clear();
  drawer->UnloadTask();
  t.Step();
  EXPECT_TRUE(drawer->PointsList.empty());
  EXPECT_TRUE(std::all_of(dots.begin(), dots.end(), [](const auto& dot) { return dot.Get() == nullptr; }));
  EXPECT_EQ(picture->mainTexture, nullptr);
  EXPECT_EQ(back->mainTexture, nullptr);
  // Runs well past the 0.75 s pause that was under way when Clear was called, so a finish left
  // pending would show up here.
  t.StepSeconds(5.0);  // a cleared puzzle neither finishes nor reports completion
  EXPECT_EQ(picture->Alpha(), 0.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Starts("Sounds/Corrects/"), 0);
}

TEST_F(GameTaskDrawerTest, MissingPicturesAreReportedAndThePuzzleIsStillPlayed) {
  drawer->InitWithTaskModel(TaskModel("nowhere", "animals", "ghost", Outline({{200, 200}, {600, 200}, {600, 500}})),
                            std::make_shared<NumbersCaptionStrategy>(1, 1));
  drawer->DrawTask("animals");
  EXPECT_TRUE(t.HasLog(LogLevel::Error,
                       "DotsGameTask - DrawTask: I can not found background image with name:nowhere_bg_1920x1200"));
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "DotsGameTask - DrawTask: I can not found picture image with name:ghost"));
  ConnectAll();
  t.StepSeconds(5.0);
  EXPECT_TRUE(drawer->PuzzleDone());

  // Without a picture widget DrawTask reports an error and returns control to the caller; this is
  // a different case from a picture file that is not found.
  drawer->PictureTexture = nullptr;
  drawer->DrawTask("animals");
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "DotsGameTask - DrawTask: Back widget or picture widget are NULL"));
}

TEST_F(GameTaskDrawerTest, ThePictureIsSizedByTheGraphicCoefficient) {
  // Replaced after SetUp and before Show, so the new coefficient counts only if it is read while
  // the task is set up or drawn. The size is pixels divided by the coefficient: 2 / 0.5 = 4 and 1
  // / 0.5 = 2.
  assets.Write("ScalingRules.json", R"({"scaleCoeff": "0,5"})");
  Show(Outline({{200, 200}, {600, 200}, {600, 500}}));
  EXPECT_EQ(picture->width, 4);  // the 2 x 1 test picture at half a pixel per unit
  EXPECT_EQ(picture->height, 2);
}

TEST_F(GameTaskDrawerTest, UnreadableAndMissingDotsNeverBreakThePuzzle) {
  Show(Outline({{200, 200}, {600, 200}}));
  drawer->InitWithTaskModel(
      TaskModel("meadow", "animals", "cat", nlohmann::json::parse(R"([["a", 1], [300, 300], [400], 7, [500, "500"]])")),
      std::make_shared<LettersCaptionStrategy>(true, false));
  drawer->DrawTask("animals");
  // Unreadable points keep their place in the walk, so five entries make five dots. The entry
  // [500, "500"] is readable because a number written as a string is accepted.
  ASSERT_EQ(drawer->PointsList.size(), 5u);
  int unreachable = 0;
  // Counted over the list, because the random walk leaves open where the unreadable points end up.
  for (const auto& dot : drawer->PointsList) unreachable += dot->DotModel->X == DotModel::Unreachable ? 1 : 0;
  EXPECT_EQ(unreachable, 3);  // a word, a point with one number, a point that is not a list
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "DotModel: Can no to convert string to float or other problem in constructor"));

  drawer->InitWithTaskModel(TaskModel("meadow", "animals", "cat", nlohmann::json::array()),
                            std::make_shared<NumbersCaptionStrategy>(1, 1));
  drawer->DrawTask("animals");
  EXPECT_TRUE(drawer->PointsList.empty());
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "GameTaskDrawer: the puzzle cat has no dots to connect"));
  // With an empty list there is no target, so a touch at the middle of the screen and its release
  // must pass without starting a puzzle.
  Touch({960, 600});
  Release({960, 600});
  t.StepSeconds(1.0);
  EXPECT_FALSE(drawer->PuzzleInProcess);
}

}  // namespace
}  // namespace dots
