// The game as one exercise of a host learning app: in the real scene, and as
// a host program drives the real `dots --exercise`, reading its JSON lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/DotsRun.h"
#include "game/Application.h"
#include "game/CategoryModel.h"
#include "game/ConnectDotsPage.h"
#include "game/Dot.h"
#include "game/GameTaskDrawer.h"
#include "game/ValuesType.h"
#include "navigation/NavigationController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/ui/UILabel.h"
#include "scene/ExerciseHost.h"
#include "scene/ExitStatus.h"
#include "scene/GameScene.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::AudioLogEvent;
using Strings = std::vector<std::string>;
using Json = nlohmann::json;

constexpr double Frame = 1.0 / 60.0;
// The intro waits on a routine: it starts in the first frame at or after its moment.
constexpr double Slack = Frame + 0.001;
// The number of dots in the cat's outline. The expected captions and sounds are built from it and
// compared as whole lists, so it must follow any change to that puzzle.
constexpr int CatDots = 11;

double Now() { return platform::Time::Current().TimeSinceStartAsDouble(); }

// What the cat's dots say, in the order they are connected.
Strings Captions(ValuesType values) {
  // Builds the list from the dot's index. The first and last captions are a and k (or A and K) for
  // the letter types, 11 and 1 reversed, 10 and 110 by tens, and 1 and 11 otherwise. The default
  // also takes in any type added later, which would then be expected to count upwards from 1.
  Strings captions;
  for (int i = 0; i < CatDots; ++i) {
    const char letter = static_cast<char>('a' + i);
    switch (values) {
      case ValuesType::letters:
      case ValuesType::letters_LowerCase_LetterSound:
        captions.emplace_back(1, letter);
        break;
      case ValuesType::letters_UpperCase_LetterName:
      case ValuesType::letters_UpperCase_LetterSound:
        captions.emplace_back(1, static_cast<char>(letter - 'a' + 'A'));
        break;
      case ValuesType::numbers_reversed:
        captions.push_back(std::to_string(CatDots - i));
        break;
      case ValuesType::numbers_count_by_10:
        captions.push_back(std::to_string(10 * (i + 1)));
        break;
      default:
        captions.push_back(std::to_string(i + 1));
    }
  }
  return captions;
}

// What the child hears at each of them.
Strings CaptionSounds(ValuesType values) {
  // Derives each clip's name from the caption, so both lists stay in step. Capitals are lowered
  // because both cases share a clip: the first is Sounds/Dots/a for letter names,
  // Sounds/Dots/LetterSounds/a for letter sounds and Sounds/Dots/n10 when counting by tens.
  const bool letterSounds =
      values == ValuesType::letters_UpperCase_LetterSound || values == ValuesType::letters_LowerCase_LetterSound;
  const bool letters =
      letterSounds || values == ValuesType::letters || values == ValuesType::letters_UpperCase_LetterName;
  Strings sounds;
  for (const std::string& caption : Captions(values)) {
    std::string lower = caption;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    sounds.push_back(std::string("Sounds/Dots/") + (letterSounds ? "LetterSounds/" : "") + (letters ? "" : "n") +
                     lower);
  }
  return sounds;
}

// One exercise in the real scene, headless, its JSON lines kept.
struct ExerciseRun {
  // Declared first, so the engine exists before the pages are built and is destroyed after them.
  testing::TestEngine t;
  GameScene::Pages pages;
  std::vector<Json> lines;

  // The root and the seed are set before Build, so that they hold from the first load on. The
  // report callback keeps this object's address, so an ExerciseRun must stay where it was
  // constructed. A reported line that is not JSON makes parse throw.
  explicit ExerciseRun(ValuesType values, const std::string& task = "cat", int autoplay = -1, bool splash = false) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().GetRandom().SetSeed(5);
    GameScene::Options options;
    options.autoplay = autoplay;
    options.splash = splash;
    options.exercise =
        GameScene::Exercise{task, values, [this](const std::string& line) { lines.push_back(Json::parse(line)); }};
    pages = GameScene::Build(options);
  }
  ConnectDotsPage& Page() { return *pages.puzzle; }
  bool Shown() { return NavigationController::IsShown(pages.puzzle); }
  bool AnyButtonShown() {
    return Page().NextButton->ActiveInHierarchy() || Page().PrevButton->ActiveInHierarchy() ||
           Page().HomeButton->ActiveInHierarchy();
  }
  Strings Events() const {
    Strings events;
    for (const Json& line : lines) events.push_back(line.value("event", "?"));
    return events;
  }
  // Gives the first start of the clip only, turned from milliseconds into the seconds that Now
  // uses, or nothing if it never started.
  std::optional<double> StartOf(std::string_view clip) {
    for (const auto& entry : t.engine().GetAudio().AudioLog()) {
      if (entry.Event == AudioLogEvent::Start && entry.Clip == clip) return entry.TimeMs / 1000.0;
    }
    return std::nullopt;
  }
};

TEST(Exercise, EachValuesTypeShowsItsOnePuzzleWithItsCaptionsAndNoneOfTheGamesButtons) {
  // Uses the position in ValuesTypeNames as the enum value, so the names have to stand in the
  // order of the enumerators, counted from 0. A new ExerciseRun for each type keeps its scene and
  // lines apart from the next.
  for (std::size_t i = 0; i < ValuesTypeNames.size(); ++i) {
    const auto values = static_cast<ValuesType>(i);
    SCOPED_TRACE(ValuesTypeNames[i]);
    ExerciseRun run(values);
    ASSERT_TRUE(run.t.StepUntil([&] { return run.Shown(); }, 300)) << "the app starts on the exercise";
    EXPECT_FALSE(run.pages.menu->Owner().ActiveSelf()) << "no menu before it";
    ASSERT_NE(run.Page().CurrentTask(), nullptr);
    EXPECT_EQ(run.Page().CurrentTask()->ThingName, "cat");
    EXPECT_EQ(run.Page().CurrentCategory(), CategoryModel::Categories().front());
    EXPECT_EQ(run.Page().CategoriesPanel.Get(), nullptr) << "no way into the game's other categories";
    EXPECT_FALSE(run.AnyButtonShown());

    const GameTaskDrawer& drawer = *run.Page().GameTaskDrawer;
    Strings captions;
    for (const auto& dot : drawer.PointsList) captions.push_back(dot->MyCaptionLabel->text);
    EXPECT_EQ(captions, Captions(values));

    ASSERT_EQ(run.lines.size(), 2u) << ::testing::PrintToString(run.Events());
    // Compares whole objects, so an added or missing field fails, while the order of the keys does
    // not matter.
    EXPECT_EQ(run.lines[0], (Json{{"event", "StartModule"},
                                  {"app", "dots"},
                                  {"exercise", "cat"},
                                  {"parameters", {{"values", ValuesTypeNames[i]}}},
                                  {"bundles", Json::array()}}));
    EXPECT_EQ(run.lines[1], (Json{{"event", "InitHomeButton"}, {"position", "LeftTop"}}));
  }
}

TEST(Exercise, TheHostHearsOfTheFinishedPuzzleAtItsEndAndTheButtonsStayHidden) {
  ExerciseRun run(ValuesType::letters_LowerCase_LetterSound, "cat", /*autoplay=*/1);
  std::size_t linesAtCompletion = 0;
  bool buttonsAtCompletion = true;
  double completedAt = -1;
  ASSERT_TRUE(run.t.StepUntil([&] { return run.Shown(); }, 300));
  // The handler takes a snapshot at the moment of completion. By the end of the run the four lines
  // would be there even if the host had been told late, so only the count taken here proves the
  // order.
  run.Page().PuzzleCompleted.Add([&](const TaskModel&) {
    linesAtCompletion = run.lines.size();
    buttonsAtCompletion = run.AnyButtonShown();
    completedAt = Now();
  });
  bool everShown = false;
  ASSERT_TRUE(run.t.StepUntil(
      [&] {
        // Looks at the buttons each time the condition is tested and remembers a single sighting,
        // so that buttons shown for a while and hidden again are still caught.
        everShown = everShown || run.AnyButtonShown();
        return run.t.engine().GetApplication().QuitRequested();
      },
      60 * 60))
      << "the finger plays the exercise and the game quits";
  EXPECT_EQ(run.t.engine().GetApplication().ExitCode(), ExitStatus::Clean);
  EXPECT_FALSE(everShown) << "next, previous and home never come back, not even when the puzzle is done";
  EXPECT_FALSE(buttonsAtCompletion);

  EXPECT_EQ(run.Events(), (Strings{"StartModule", "InitHomeButton", "OnGameFinish", "CompleteExercise"}));
  EXPECT_EQ(linesAtCompletion, 4u) << "told when the puzzle reports completion";
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[3], (Json{{"event", "CompleteExercise"},
                                {"exercise", "cat"},
                                {"category", "animals"},
                                {"values", "letters_LowerCase_LetterSound"}}));
  // Told once the picture's name has been spoken.
  const auto name = run.StartOf("Sounds/Things/animals/cat");
  ASSERT_TRUE(name.has_value());
  EXPECT_LT(*name, completedAt);
  EXPECT_TRUE(run.StartOf("Sounds/Dots/LetterSounds/a").has_value()) << "the first dot's letter sound";
}

TEST(Exercise, ReversedNumbersPlayTheirIntroTwoSecondsAfterThePageHasAppeared) {
  // The two other number types are the counter-check: they run through the same five seconds, well
  // past the two-second delay, and must not start the intro.
  for (const ValuesType values : {ValuesType::numbers_reversed, ValuesType::numbers, ValuesType::numbers_count_by_10}) {
    SCOPED_TRACE(std::string(ValuesTypeName(values)));
    ExerciseRun run(values);
    auto* app = static_cast<Application*>(EntryPointBase::Current.Get());
    double appearedAt = -1;
    // Set before the first step, so the start cannot be missed. Until it runs, appearedAt stays at
    // -1, which marks a page that has not appeared yet.
    app->AppStarted = [&] { appearedAt = Now(); };  // after the page's OnNavigatedToCompleted
    ASSERT_TRUE(run.t.StepUntil([&] { return appearedAt >= 0; }, 300));
    run.t.StepSeconds(5.0);
    const auto intro = run.StartOf("Sounds/dots_intro_reverse");
    if (values != ValuesType::numbers_reversed) {
      EXPECT_FALSE(intro.has_value());
      continue;
    }
    ASSERT_TRUE(intro.has_value());
    // With the page up at 1.5 s, the intro has to start between 3.499 and 3.518 s. The millisecond
    // below leaves room for the log's times being kept in milliseconds; the upper limit adds a
    // frame, since a routine can only act when a frame runs.
    EXPECT_GE(*intro, appearedAt + 2.0 - 0.001);
    EXPECT_LE(*intro, appearedAt + 2.0 + Slack);
  }
}

TEST(Exercise, TheBackKeyLeavesTheExerciseWithoutAPromotionAndWithoutItsCompletion) {
  ExerciseRun run(ValuesType::numbers);
  ASSERT_TRUE(run.t.StepUntil([&] { return run.Shown(); }, 300));
  run.t.StepSeconds(0.5);
  run.t.PressBack();
  run.t.Step(3);
  EXPECT_TRUE(run.t.engine().GetApplication().QuitRequested());
  // Leaving early ends with the same exit code as a finished exercise, so a host can tell the two
  // apart only by the OnGameFinish and CompleteExercise lines, which must be absent here.
  EXPECT_EQ(run.t.engine().GetApplication().ExitCode(), ExitStatus::Clean);
  EXPECT_TRUE(run.Page().OpenPopUps().empty()) << "the game's own exit promotion stays out of the host's exercise";
  EXPECT_EQ(run.Events(), (Strings{"StartModule", "InitHomeButton"}));
}

TEST(Exercise, TheHostsAppStartsWithoutTheSplashItsSceneAskedFor) {
  ExerciseRun run(ValuesType::numbers, "fish", -1, /*splash=*/true);
  auto* app = static_cast<Application*>(EntryPointBase::Current.Get());
  EXPECT_FALSE(app->ShowSplashScreen);
  EXPECT_EQ(app->SplashScreen.Get(), nullptr);
  ASSERT_TRUE(run.t.StepUntil([&] { return run.Shown(); }, 300));
  EXPECT_LT(Now(), 1.5) << "the page runs once it has loaded, not after a splash";
  EXPECT_EQ(EntryPointBase::Loading.Get(), nullptr) << "nor is there a loading page";
  EXPECT_EQ(run.Page().CurrentTask()->ThingName, "fish");
}

// --- the real binary, as a host program drives it -----------------------------------------

struct HostRun {
  int status = -1;
  std::vector<Json> lines;  // standard output, a JSON value per line (null for a line that is none)
  std::string out, err;
};

// Standard output (the host's lines) and standard error (the log) apart.
HostRun RunAsHost(const std::string& arguments, const testing::TempFolder& folder,
                  const std::string& assets = DOTS_ASSETS_DIR) {
  const std::string errFile = (folder / "stderr.txt").string();
  // RunCommand puts 2>&1 after the command. The braces make that apply to the group, while the
  // inner redirection sends the game's errors to the file; without them the later 2>&1 would win
  // and mix the log into the JSON lines.
  const auto run = e2e::RunCommand("{ " + std::string(DOTS_BINARY) + " --data-dir " + (folder / "data").string() +
                                   " --assets " + assets + " " + arguments + " 2>" + errFile + "; }");
  HostRun result{run.status, {}, run.output, e2e::ReadText(errFile)};
  std::stringstream in(run.output);
  // Parsed without exceptions: a line that is not JSON is kept as a discarded value, so it still
  // counts as a line and the tests can show the raw output.
  for (std::string line; std::getline(in, line);) result.lines.push_back(Json::parse(line, nullptr, false));
  return result;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The clips started, in order, from an audio log ("ms\tclip\tevent").
Strings StartedClips(const std::string& log) {
  Strings clips;
  std::stringstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::stringstream fields(line);
    std::string time, clip, event;
    // The first two fields end at a tab, and the last takes the rest of the line. Time 1250, clip
    // Sounds/Dots/a and event start give Sounds/Dots/a; a line with fewer fields or another event
    // is skipped.
    if (std::getline(fields, time, '\t') && std::getline(fields, clip, '\t') && std::getline(fields, event) &&
        event == "start") {
      clips.push_back(clip);
    }
  }
  return clips;
}

TEST(ExerciseHostProgram, EachValuesTypePlaysWithItsSoundsAndEndsWithTheCompletionLine) {
  for (const std::string_view name : ValuesTypeNames) {
    SCOPED_TRACE(std::string(name));
    const ValuesType values = *ValuesTypeFromName(name);
    testing::TempFolder folder;
    const std::string audio = (folder / "audio.log").string();
    const HostRun run = RunAsHost(
        "--headless --seed 3 --autoplay 1 --exercise cat --values " + std::string(name) + " --audio-log " + audio,
        folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "error:") + Count(run.err, "warning:"), 0u) << run.err;

    ASSERT_EQ(run.lines.size(), 4u) << run.out;
    EXPECT_EQ(run.lines[0].value("event", ""), "StartModule");
    EXPECT_EQ(run.lines[0]["parameters"], (Json{{"values", name}}));
    EXPECT_EQ(run.lines[1], (Json{{"event", "InitHomeButton"}, {"position", "LeftTop"}}));
    EXPECT_EQ(run.lines[2], (Json{{"event", "OnGameFinish"}}));
    EXPECT_EQ(run.lines[3],
              (Json{{"event", "CompleteExercise"}, {"exercise", "cat"}, {"category", "animals"}, {"values", name}}));

    Strings captions;
    bool intro = false;
    const Strings clips = StartedClips(e2e::ReadText(audio));
    for (const std::string& clip : clips) {
      // The prefix is matched with its capital D, so the intro, Sounds/dots_intro_reverse, stays
      // out of the captions. The order of starts is kept, and the comparison below also fails on a
      // clip played twice or left out.
      if (clip.starts_with("Sounds/Dots/")) captions.push_back(clip);
      intro = intro || clip == "Sounds/dots_intro_reverse";
    }
    EXPECT_EQ(captions, CaptionSounds(values));
    EXPECT_EQ(intro, values == ValuesType::numbers_reversed);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.back(), "Sounds/Things/animals/cat") << "the picture's name, last, then the host is told";
  }
}

// A host that reads the first line and goes away: the game plays the
// exercise to its end, says once that it cannot report, and exits cleanly.
TEST(ExerciseHostProgram, AHostThatStopsReadingDoesNotEndTheGame) {
  testing::TempFolder folder;
  const std::string status = (folder / "status").string();
  const std::string log = (folder / "game.log").string();
  // A pipeline's status is normally that of its last command, here head, so the game's own status
  // is written to a file from inside the subshell. If writing to the closed pipe ended the game by
  // SIGPIPE, the shell would note 141 (128 + 13) there.
  const e2e::RunResult run = e2e::RunCommand(
      "( " + std::string(DOTS_BINARY) + " --data-dir " + (folder / "data").string() + " --assets " + DOTS_ASSETS_DIR +
      " --log " + log + " --headless --autoplay 1 --exercise cat --values numbers 2>/dev/null; echo $? > " + status +
      " ) | head -n 1 > /dev/null");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::ReadText(status), "0\n") << "not ended by the closed pipe";
  const std::string text = e2e::ReadText(log);
  EXPECT_NE(text.find("Autoplay: every puzzle finished (1)"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "the host's report cannot be written"), 1u) << text;
}

TEST(ExerciseHostProgram, AnExerciseThatCannotBePlayedIsOneErrorLineForEachReaderAndStatusTwo) {
  testing::TempFolder damaged;
  // The main catalogue has the category and the exercise catalogue has the cat, so what is left to
  // fail on is the dots, which are a string and not an array.
  damaged.Write("dots_1250x750.json", R"([{"category": "animals", "objects": []}])");
  damaged.Write("VanteloDotsJson/vantelo_dots_1250x751.json",
                R"([{"category": "animals", "objects": [{"bg": "meadow", "name": "cat", "dots": "none"}]}])");
  struct Case {
    std::string arguments;
    std::string error;
    std::string assets = DOTS_ASSETS_DIR;
  };
  // The first four have a well-formed command line and fail on the exercise itself. The next six
  // fail on the options, where Numbers shows that capitals count. The last is well formed too, but
  // its log cannot be opened, hence start.
  const Case cases[] = {
      {"--exercise nothing", ExerciseHost::UnknownTask},
      {"--exercise kite", ExerciseHost::UnknownCategory},                    // its category, toys, is not the game's
      {"--exercise \"$(printf '\\377\\376')\"", ExerciseHost::UnknownTask},  // not UTF-8
      {"--exercise cat", ExerciseHost::UnplayableTask, damaged.Path().string()},
      {"--exercise cat --values bogus", "command_line"},
      {"--exercise cat --values Numbers", "command_line"},
      {"--exercise cat --values", "command_line"},
      {"--values letters", "command_line"},
      {"--exercise cat --puzzle animals/cat", "command_line"},
      {"--exercise cat --widgets", "command_line"},
      {"--exercise cat --log /nonexistent/dir/x.log", "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    testing::TempFolder folder;
    // The frame limit ends a case that wrongly starts to play, so it shows up as a wrong status
    // instead of a test that hangs.
    const HostRun run = RunAsHost("--headless --frames 600 " + c.arguments, folder, c.assets);
    EXPECT_EQ(run.status, ExitStatus::BadStart) << run.err;
    ASSERT_EQ(run.lines.size(), 1u) << run.out;
    const Json& line = run.lines[0];
    ASSERT_TRUE(line.is_object()) << run.out;
    EXPECT_EQ(line.value("event", ""), "error");
    EXPECT_EQ(line.value("error", ""), c.error);
    EXPECT_EQ(line.value("status", -1), ExitStatus::BadStart);
    const std::string message = line.value("message", "");
    EXPECT_FALSE(message.empty());
    // The same words, once, for a person reading the log; with the shipped assets, nothing else goes wrong.
    EXPECT_EQ(Count(run.err, "error: Exercise: ") + Count(run.err, "dots: "), 1u) << run.err;
    if (c.assets == DOTS_ASSETS_DIR) {
      EXPECT_EQ(Count(run.err, "error:") + Count(run.err, "dots: ") + Count(run.err, "warning:"), 1u) << run.err;
    }
    // Leaves out just the name that is not UTF-8. JSON text has to be UTF-8, so its line cannot
    // carry those bytes as they are, and the message need not match the log word for word.
    if (line.value("error", "") != ExerciseHost::UnknownTask || c.arguments.find("nothing") != std::string::npos) {
      EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace dots
