// The exercise mode's task manager and the hooks through which a host app attaches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/CategoryModel.h"
#include "game/DotsTasksManager.h"
#include "game/IExerciseHost.h"
#include "game/LettersCaptionStrategy.h"
#include "game/OptionsProvider.h"
#include "game/ValuesType.h"
#include "game/VanteloTasksManager.h"
#include "platform/core/SceneObject.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/EntryPointBase.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;
using Strings = std::vector<std::string>;

// The game's own categories: no toys.
constexpr const char* GameCatalogue = R"([
  {"category": "animals", "objects": [{"bg": "meadow", "name": "dog", "dots": [[1, 1], [2, 2], [3, 3]]}]},
  {"category": "sea", "objects": []}
])";

// Two cats among the animals and a third in a second "animals" object; a
// damaged "sea" before the good one; the kite in a category the game lacks.
constexpr const char* ExerciseCatalogue = R"([
  {"category": "animals", "objects": [
    {"bg": "meadow", "name": "cat", "dots": [[100, 100], [200, 100], [150, 200]]},
    {"bg": "farm", "name": "cow", "dots": [[1, 1], [2, 2], [3, 3]]},
    {"bg": "night", "name": "cat", "dots": [[300, 300], [400, 300], [350, 400]]}
  ]},
  {"category": "toys", "objects": [{"bg": "sky", "name": "kite", "dots": [[1, 1], [2, 2], [3, 3]]}]},
  {"category": "sea", "objects": "not a list"},
  {"category": "sea", "objects": [42, {"name": 7}, {"name": "fish"},
                                  {"bg": "water", "name": "fish", "dots": [[1, 1], [2, 2], [3, 3]]}]},
  {"category": "animals", "objects": [{"bg": "barn", "name": "cat", "dots": [[5, 5], [6, 6], [7, 7]]}]}
])";

// Runs the manager against two small catalogues written to a temporary folder, so each test
// controls exactly which puzzles exist. The manager starts with no task chosen here: tests that
// call GetCategory or GetTasks set Task first, while GetCategoryByTask is static and takes the
// name directly.
class VanteloTasksManagerTest : public ::testing::Test {
 protected:
  // The resource root has to point at the folder the files are written to. ResourcesLoader is
  // static and outlives a single test, so every test installs a new one instead of inheriting the
  // last.
  void SetUp() override {
    t.engine().GetResources().SetRoot(assets.Path());
    EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
    assets.Write("dots_1250x750.json", GameCatalogue);
    // The two catalogues differ in folder and in 750 against 751. The log messages expected below
    // quote this path without its extension.
    assets.Write("VanteloDotsJson/vantelo_dots_1250x751.json", ExerciseCatalogue);
  }
  // Gives the first game category with this name, or null. The tests dereference the result only
  // for "animals" and "sea", which GameCatalogue holds. Because it returns the shared pointer
  // itself, comparing with it checks for the same object, not for an equal copy.
  static std::shared_ptr<CategoryModel> Game(const std::string& name) {
    for (const auto& category : CategoryModel::Categories()) {
      if (category->InternalName == name) return category;
    }
    return nullptr;
  }

  // Members are destroyed in reverse order, so the folder outlives the engine and the manager that
  // read from it.
  testing::TempFolder assets;
  testing::TestEngine t;
  VanteloTasksManager manager;
};

TEST_F(VanteloTasksManagerTest, ThePuzzlesCategoryIsTheFirstThatHoldsItsName) {
  EXPECT_EQ(VanteloTasksManager::GetCategoryByTask("cat"), "animals");
  EXPECT_EQ(VanteloTasksManager::GetCategoryByTask("kite"), "toys");
  EXPECT_EQ(VanteloTasksManager::GetCategoryByTask("fish"), "sea") << "past the damaged entries before it";
  // Matching is exact: a capital, a trailing space and an empty name all miss. "dog" stands only
  // in the game's catalogue, so finding it here would mean the wrong file was searched.
  for (const char* unknown : {"dog", "Cat", "", "cat "}) {
    EXPECT_EQ(VanteloTasksManager::GetCategoryByTask(unknown), std::nullopt) << '"' << unknown << '"';
  }
}

// The lookup takes two steps: Task gives a category name through the exercise catalogue, and that
// name picks the game's own model. If either step finds nothing the result is null. The argument
// plays no part, so "cat" asked for with "sea" still gives "animals".
TEST_F(VanteloTasksManagerTest, TheCategoryIsTheGamesModelOfTheTasksCategoryWhateverTheArgument) {
  manager.Task = "cat";
  EXPECT_EQ(manager.GetCategory("sea"), Game("animals"));
  EXPECT_EQ(manager.GetCategory(""), Game("animals"));
  manager.Task = "fish";
  EXPECT_EQ(manager.GetCategory("animals"), Game("sea"));
  // In the exercise catalogue, but in a category the game does not have.
  manager.Task = "kite";
  EXPECT_EQ(manager.GetCategory("toys"), nullptr);
  manager.Task = "dog";  // the game's puzzle, but no exercise
  EXPECT_EQ(manager.GetCategory("animals"), nullptr);
}

// The two "animals" objects count as one category: "meadow" and "night" come from the first and
// "barn" from the later one, while the cow between the cats is filtered out by name.
TEST_F(VanteloTasksManagerTest, EveryPuzzleNamedTheTaskInItsCategoryComesInFileOrder) {
  manager.Task = "cat";
  const std::vector<TaskModel> cats = manager.GetTasks(*Game("animals"));
  Strings backgrounds;
  for (const TaskModel& task : cats) {
    backgrounds.push_back(task.BackgroundName);
    EXPECT_EQ(task.ThingName, "cat");
    EXPECT_EQ(task.CategoryName, "animals");
    EXPECT_EQ(task.Dots.size(), 3u);
  }
  EXPECT_EQ(backgrounds, (Strings{"meadow", "night", "barn"}));
  // The category passed in also filters, so a task from another category gives an empty list and
  // not that category's puzzles.
  EXPECT_TRUE(manager.GetTasks(*Game("sea")).empty()) << "no cat at sea";

  manager.Task = "fish";
  const std::vector<TaskModel> fish = manager.GetTasks(*Game("sea"));
  // An assertion, because reading the first element of an empty list would be undefined.
  ASSERT_EQ(fish.size(), 1u);
  EXPECT_EQ(fish[0].BackgroundName, "water");
  // Puzzles are numbered from 0 within their own category object: 42 is 0, the entry with a
  // numeric name is 1 and the fish without a background is 2. The earlier "sea" that holds no list
  // does not shift the count.
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Puzzle catalogue VanteloDotsJson/vantelo_dots_1250x751: puzzle 2 of \"sea\""))
      << "the fish without a background is skipped, and said so";
}

TEST_F(VanteloTasksManagerTest, WithoutAnExerciseCatalogueThereIsNoExercise) {
  // The file goes after SetUp but before the first lookup, so the lookups below meet a missing
  // catalogue. The game's own catalogue stays, which keeps Game("animals") valid further down.
  std::filesystem::remove(assets / "VanteloDotsJson/vantelo_dots_1250x751.json");
  manager.Task = "cat";
  EXPECT_EQ(VanteloTasksManager::GetCategoryByTask("cat"), std::nullopt);
  EXPECT_EQ(manager.GetCategory("animals"), nullptr);
  EXPECT_TRUE(manager.GetTasks(*Game("animals")).empty());
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Puzzle catalogue VanteloDotsJson/vantelo_dots_1250x751: not found"));
}

// Only the plain and reversed numbers follow the sequence mode. For dot i, counted from 0, Natural
// gives i + 1, Odd 2i + 1 and Even 2i + 2, so dot 3 reads 4, 7 or 8. Letters and counting by 10
// ignore the mode.
TEST(VanteloCaptions, EachValuesTypeHasItsCaptionsAndTheirSounds) {
  testing::TestEngine t;
  OptionsProvider options;
  using Sequence = OptionsProvider::EnumSequence;
  // firstSound is the sound of the first caption, and letters tells whether the strategy must be a
  // LettersCaptionStrategy.
  struct Case {
    ValuesType values;
    Sequence sequence;
    Strings captions;
    const char* firstSound;
    bool reversed;
    bool letters;
  };
  // Sounds are named in lower case even for capital captions: "A" plays "a" by letter name and
  // "LetterSounds/a" by letter sound.
  const Case cases[] = {
      {ValuesType::numbers, Sequence::Natural, {"1", "2", "3", "4"}, "n1", false, false},
      {ValuesType::numbers, Sequence::Odd, {"1", "3", "5", "7"}, "n1", false, false},
      {ValuesType::numbers, Sequence::Even, {"2", "4", "6", "8"}, "n2", false, false},
      {ValuesType::letters, Sequence::Natural, {"a", "b", "c", "d"}, "a", false, true},
      {ValuesType::letters_UpperCase_LetterName, Sequence::Even, {"A", "B", "C", "D"}, "a", false, true},
      {ValuesType::letters_UpperCase_LetterSound,
       Sequence::Natural,
       {"A", "B", "C", "D"},
       "LetterSounds/a",
       false,
       true},
      {ValuesType::letters_LowerCase_LetterSound, Sequence::Odd, {"a", "b", "c", "d"}, "LetterSounds/a", false, true},
      // The drawer counts these down from the last dot.
      {ValuesType::numbers_reversed, Sequence::Natural, {"1", "2", "3", "4"}, "n1", true, false},
      {ValuesType::numbers_reversed, Sequence::Even, {"2", "4", "6", "8"}, "n2", true, false},
      {ValuesType::numbers_count_by_10, Sequence::Natural, {"10", "20", "30", "40"}, "n10", false, false},
      {ValuesType::numbers_count_by_10, Sequence::Odd, {"10", "20", "30", "40"}, "n10", false, false},
      // A value no host sends: numbers.
      {static_cast<ValuesType>(42), Sequence::Natural, {"1", "2", "3", "4"}, "n1", false, false},
  };
  VanteloTasksManager manager;
  // One manager and one options object serve all cases, so GetValuesType must go by their present
  // settings on each call and keep nothing from the case before.
  for (const Case& c : cases) {
    manager.Values = c.values;
    options.SetSequenceMode(c.sequence);
    const std::string what =
        std::to_string(static_cast<int>(c.values)) + "/" + std::to_string(static_cast<int>(c.sequence));
    const auto strategy = manager.GetValuesType(options);
    // Stops the test here on null, since the lines below dereference the strategy.
    ASSERT_NE(strategy, nullptr) << what;
    Strings captions;
    for (int i = 0; i < 4; ++i) captions.push_back(strategy->GetCaption(i));
    EXPECT_EQ(captions, c.captions) << what;
    EXPECT_EQ(strategy->GetSoundName(captions[0]), c.firstSound) << what;
    EXPECT_EQ(strategy->IsReversable(), c.reversed) << what;
    EXPECT_EQ(dynamic_cast<LettersCaptionStrategy*>(strategy.get()) != nullptr, c.letters) << what;
  }
}

TEST(ValuesTypeNames, EachNameIsTheHostsExactlyAndNothingElseIsOne) {
  // The index is cast straight to the enum, so the table must list the names in the order of the
  // enum's values.
  for (std::size_t i = 0; i < ValuesTypeNames.size(); ++i) {
    const auto values = static_cast<ValuesType>(i);
    EXPECT_EQ(ValuesTypeFromName(ValuesTypeName(values)), values) << ValuesTypeNames[i];
  }
  // The round trip above would still hold if two names were swapped the same way in both
  // directions; these fixed pairs would not.
  EXPECT_EQ(ValuesTypeFromName("numbers_reversed"), ValuesType::numbers_reversed);
  EXPECT_EQ(ValuesTypeFromName("letters_LowerCase_LetterSound"), ValuesType::letters_LowerCase_LetterSound);
  // Near misses: wrong case, a trailing space, a longer name that begins with a real one, and a
  // number in place of a name.
  for (const char* other : {"", "Numbers", "numbers ", "letters_lowercase_lettersound", "numbers_count_by_100", "5"}) {
    EXPECT_EQ(ValuesTypeFromName(other), std::nullopt) << '"' << other << '"';
  }
  // Values on either side of the table give an empty name instead of an index outside it. Should
  // the table grow past seven names, 7 becomes valid and this line has to move on.
  EXPECT_EQ(ValuesTypeName(static_cast<ValuesType>(7)), "");
  EXPECT_EQ(ValuesTypeName(static_cast<ValuesType>(-1)), "");
}

// A host app as the plain hooks reach it.
struct RecordingHost final : IExerciseHost {
  // Calls are kept as text with the position's number, so one comparison checks which hooks ran,
  // in what order and where: RightTop shows as 1, RightMiddle as 5.
  Strings calls;
  platform::SceneObject* scene = nullptr;
  std::function<void()> repeat;

  void InitRepeatAssignmentButton(std::function<void()> action, platform::SceneObject* in, Position at) override {
    calls.push_back("InitRepeatAssignmentButton " + std::to_string(static_cast<int>(at)));
    // Kept so that a test can run it later, as a press of the host's button would.
    repeat = std::move(action);
    scene = in;
  }
  void InitHomeButton(platform::SceneObject* in, Position at) override {
    calls.push_back("InitHomeButton " + std::to_string(static_cast<int>(at)));
    scene = in;
  }
  void CompleteExercise() override { calls.push_back("CompleteExercise"); }
};

class TasksManagerHooksTest : public ::testing::Test {
 protected:
  // The null entry stands for a button the page does not have; hiding must step over it.
  std::vector<platform::SceneObject*> Buttons() { return {next, previous, nullptr, home}; }
  // Reads each button's own flag, so hiding just the page around them would not pass for hiding
  // the buttons.
  bool AnyShown() { return next->ActiveSelf() || previous->ActiveSelf() || home->ActiveSelf(); }

  testing::TestEngine t;
  platform::SceneObject* page = t.CreateObject("Page");
  platform::SceneObject* next = t.CreateObject("Next", page);
  platform::SceneObject* previous = t.CreateObject("Previous", page);
  platform::SceneObject* home = t.CreateObject("Home", page);
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(TasksManagerHooksTest, TheExerciseHidesThePagesButtonsAndHandsTheHostItsHomeButtonsPlace) {
  VanteloTasksManager manager;
  manager.Host = host;
  manager.SetNavigationButtons(Buttons(), page, Position::RightTop);
  EXPECT_FALSE(AnyShown());
  EXPECT_EQ(host->calls, (Strings{"InitHomeButton 1"}));
  EXPECT_EQ(host->scene, page);

  manager.OnGameFinish();
  EXPECT_EQ(host->calls, (Strings{"InitHomeButton 1", "CompleteExercise"}));
}

// Host is left unset. Apart from the hidden buttons there is nothing to observe, so the test
// passes when every hook returns without reaching for a host.
TEST_F(TasksManagerHooksTest, WithoutAHostTheHooksDoNothingButHide) {
  VanteloTasksManager manager;
  manager.SetNavigationButtons(Buttons(), page, Position::LeftTop);
  EXPECT_FALSE(AnyShown());
  manager.OnGameFinish();
  manager.InitRepeatAssignmentButton([] {}, page, Position::RightBottom);
  manager.SetRepeatAssignmentButton(
      next, [] {}, page, Position::RightBottom);
  manager.SetRepeatAssignmentInteractable(false);
}

// A host is attached on purpose: the empty call list then shows that this manager ignores it, not
// that there was none to tell.
TEST_F(TasksManagerHooksTest, TheStandAloneGameKeepsItsButtonsAndTellsNoHost) {
  DotsTasksManager manager;
  manager.Host = host;
  manager.SetNavigationButtons(Buttons(), page, Position::LeftTop);
  EXPECT_TRUE(next->ActiveSelf() && previous->ActiveSelf() && home->ActiveSelf());
  manager.OnGameFinish();
  EXPECT_TRUE(host->calls.empty()) << ::testing::PrintToString(host->calls);
}

TEST_F(TasksManagerHooksTest, TheHostsRepeatButtonRunsTheGamesAction) {
  VanteloTasksManager manager;
  manager.Host = host;
  int repeated = 0;
  manager.InitRepeatAssignmentButton([&] { ++repeated; }, page, Position::RightMiddle);
  EXPECT_EQ(host->calls, (Strings{"InitRepeatAssignmentButton 5"}));
  // Calling an empty std::function would throw, so the test ends here if no action arrived. The
  // action refers to the local counter and may only run within this test.
  ASSERT_TRUE(host->repeat);
  host->repeat();
  EXPECT_EQ(repeated, 1);
}

}  // namespace
}  // namespace dots
