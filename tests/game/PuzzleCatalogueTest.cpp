/*
 * Checks how a JSON catalogue of dot puzzles is read, and which captions the options give the
 * dots. The catalogue tests mostly write dots_1250x750.json into a temporary folder used as the
 * resource root, query CategoryModel and DotsTasksManager, and compare the results and the logged
 * errors. The category list is read on first use and then kept, while GetTasks reads the file at
 * each call, so a test writes its catalogue before the first query. Damaged or surplus parts are
 * expected to cost only themselves and to be named in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/CategoryModel.h"
#include "game/DotsTasksManager.h"
#include "game/LettersCaptionStrategy.h"
#include "game/NumbersCaptionStrategy.h"
#include "game/OptionsProvider.h"
#include "game/PuzzleCatalogue.h"
#include "platform/assets/ResourceStore.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/EntryPointBase.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;
using Strings = std::vector<std::string>;

// Most tests compare whole messages, so this must match the reader's text to the character, the
// space at the end included.
constexpr std::string_view Prefix = "Puzzle catalogue dots_1250x750: ";

// Two "animals" objects with a "cars" one between them.
constexpr const char* ThreeObjects = R"([
  {"category": "animals", "objects": [
    {"bg": "meadow", "name": "cat", "dots": [[100, 200], [300, 400], [500, 200]]},
    {"bg": "farm", "name": "cow", "dots": [[1, 2, 99], ["40", "abc"]]}
  ]},
  {"category": "cars", "objects": [
    {"bg": "road", "name": "bus", "dots": [[10, 10], [20, 20]]}
  ]},
  {"category": "animals", "objects": [
    {"bg": "forest", "name": "fox", "dots": [[625, 375]]}
  ]},
  {"category": "empty", "objects": []}
])";

// Keeps list order and repeats, so one comparison checks both.
Strings Names(const std::vector<std::shared_ptr<CategoryModel>>& categories) {
  Strings names;
  for (const auto& category : categories) names.push_back(category->InternalName);
  return names;
}

Strings Things(const std::vector<TaskModel>& tasks) {
  Strings names;
  for (const auto& task : tasks) names.push_back(task.ThingName);
  return names;
}

class PuzzleCatalogueTest : public ::testing::Test {
 protected:
  // Only prepares the root and the loader. The folder still holds no catalogue here; the test body
  // writes it before its first query.
  void SetUp() override {
    t.engine().GetResources().SetRoot(assets.Path());
    EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
  }
  // A second call replaces the first catalogue, which the tests that read twice rely on.
  void WriteCatalogue(std::string_view json) { assets.Write("dots_1250x750.json", json); }
  // Returns the error texts in the order they were logged. Warnings are left out, so an empty
  // result says nothing about them.
  Strings Errors() {
    Strings errors;
    for (const auto& entry : t.Log().Entries()) {
      if (entry.level == LogLevel::Error) errors.push_back(entry.text);
    }
    return errors;
  }
  static std::string Problem(std::string_view what) { return std::string(Prefix) + std::string(what); }

  // Members are destroyed in reverse order: the manager first, then the engine, and last the
  // folder that the engine's resource root points at.
  testing::TempFolder assets;
  testing::TestEngine t;
  DotsTasksManager manager;
};

TEST_F(PuzzleCatalogueTest, CategoriesFollowTheFileAndKeepRepeatedNames) {
  WriteCatalogue(ThreeObjects);
  // The two "animals" entries stay separate models, and "empty" is listed although it has no
  // puzzles.
  EXPECT_EQ(Names(CategoryModel::Categories()), (Strings{"animals", "cars", "animals", "empty"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PuzzleCatalogueTest, GetCategoryFindsTheFirstCategoryOfThatName) {
  WriteCatalogue(ThreeObjects);
  const auto& categories = CategoryModel::Categories();
  ASSERT_EQ(categories.size(), 4u);
  // Compares pointers, so the manager must hand out the very model in the list, and for "animals"
  // the one at index 0, not the one at index 2.
  EXPECT_EQ(manager.GetCategory("animals"), categories[0]);
  EXPECT_EQ(manager.GetCategory("cars"), categories[1]);
  // The name must match exactly: a different case, a trailing space or a mere beginning of the
  // name finds nothing.
  for (const char* unknown : {"boats", "", "Animals", "animals ", "anim"}) {
    EXPECT_EQ(manager.GetCategory(unknown), nullptr) << unknown;
  }
}

TEST_F(PuzzleCatalogueTest, GetTasksJoinsThePuzzlesOfEveryObjectOfTheCategoryInFileOrder) {
  WriteCatalogue(ThreeObjects);
  // The model passed in is the first "animals" entry, yet "fox" comes from the third entry of the
  // file: puzzles are collected by category name, not by the entry's position.
  const auto animals = manager.GetTasks(*manager.GetCategory("animals"));
  EXPECT_EQ(Things(animals), (Strings{"cat", "cow", "fox"}));
  ASSERT_EQ(animals.size(), 3u);
  EXPECT_EQ(animals[0].BackgroundName, "meadow");
  EXPECT_EQ(animals[1].BackgroundName, "farm");
  EXPECT_EQ(animals[2].BackgroundName, "forest");
  for (const auto& task : animals) EXPECT_EQ(task.CategoryName, "animals");
  // The dots stay as written, whatever they hold.
  EXPECT_EQ(animals[0].Dots, nlohmann::json::parse("[[100, 200], [300, 400], [500, 200]]"));
  // The surplus number 99 and the texts "40" and "abc" survive the reading. Making sense of a
  // coordinate is left to whoever uses the dots.
  EXPECT_EQ(animals[1].Dots, nlohmann::json::parse(R"([[1, 2, 99], ["40", "abc"]])"));

  EXPECT_EQ(Things(manager.GetTasks(*manager.GetCategory("cars"))), Strings{"bus"});
  EXPECT_TRUE(manager.GetTasks(*manager.GetCategory("empty")).empty());
  // A model made by hand for a name the file lacks gives an empty list and, as the next check
  // shows, no error.
  EXPECT_TRUE(manager.GetTasks(CategoryModel("boats")).empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PuzzleCatalogueTest, TheCategoryListIsReadOnceButPuzzlesAreReadAtEveryCall) {
  WriteCatalogue(ThreeObjects);
  // Held as a separate copy of the list, so the later comparison would notice models that were
  // built anew under the same names.
  const auto first = CategoryModel::Categories();
  const auto animals = manager.GetCategory("animals");
  ASSERT_NE(animals, nullptr);

  // The new file drops "cars", adds "boats" and gives "animals" another puzzle, so each query
  // below shows whether it used the kept list or the file.
  WriteCatalogue(R"([
    {"category": "animals", "objects": [{"bg": "zoo", "name": "lion", "dots": [[1, 1]]}]},
    {"category": "boats", "objects": [{"bg": "sea", "name": "ship", "dots": [[1, 1]]}]}
  ])");
  EXPECT_EQ(CategoryModel::Categories(), first);  // the same models, kept for the run
  // GetCategory searches the kept list, which knows no "boats", while GetTasks two lines on finds
  // them in the file.
  EXPECT_EQ(manager.GetCategory("boats"), nullptr);
  EXPECT_EQ(Things(manager.GetTasks(*animals)), Strings{"lion"});
  EXPECT_EQ(Things(manager.GetTasks(CategoryModel("boats"))), Strings{"ship"});
  // The reverse case: "cars" is still in the kept list, so GetCategory returns a model, but the
  // file has no puzzles for it any more.
  EXPECT_TRUE(manager.GetTasks(*manager.GetCategory("cars")).empty());
}

TEST_F(PuzzleCatalogueTest, ADamagedCatalogueLogsEachProblemOnceAndKeepsTheValidParts) {
  WriteCatalogue(R"([
    {"category": "animals", "objects": [
      {"bg": "meadow", "name": "cat", "dots": [[1, 2], [3, 4]]},
      {"name": "dog", "dots": []},
      {"bg": "meadow", "name": 7, "dots": []},
      {"bg": "meadow", "name": "cow", "dots": {"x": 1}},
      "horse",
      {"bg": "meadow", "name": "hen"},
      {"bg": "farm", "name": "pig", "dots": [[5, 6]]}
    ]},
    42,
    {"objects": []},
    {"category": ["cars"], "objects": []},
    {"category": "cars", "objects": "none"},
    {"category": "cars"},
    {"category": "boats", "objects": []}
  ])");
  // Positions count from 0 and include the damaged entries: the valid "animals" is 0, the number
  // 42 is 1, the entry without a name is 2 and the one whose name is an array is 3.
  const Strings categoryProblems = {
      Problem("category 1 is not an object with a \"category\" text; skipped"),
      Problem("category 2 is not an object with a \"category\" text; skipped"),
      Problem("category 3 is not an object with a \"category\" text; skipped"),
  };

  // Both "cars" entries stay in the list although their "objects" are unusable. That problem is
  // reported only when their puzzles are asked for.
  EXPECT_EQ(Names(CategoryModel::Categories()), (Strings{"animals", "cars", "cars", "boats"}));
  EXPECT_EQ(Errors(), categoryProblems);

  // GetTasks reads the file again and so logs the category problems again; without clearing, they
  // would appear twice.
  t.Log().Clear();
  EXPECT_EQ(Things(manager.GetTasks(CategoryModel("animals"))), (Strings{"cat", "pig"}));
  Strings expected = categoryProblems;
  // Puzzles are numbered from 0 within their category. Here 1 has no "bg", 2 has a number as its
  // name, 3 has an object as its dots, 4 is a bare text and 5 has no dots; 0 and 6 are valid.
  for (int puzzle : {1, 2, 3, 4, 5}) {
    expected.push_back(Problem("puzzle " + std::to_string(puzzle) +
                               " of \"animals\" needs \"bg\" and \"name\" texts and a \"dots\" array; skipped"));
  }
  EXPECT_EQ(Errors(), expected);

  t.Log().Clear();
  EXPECT_TRUE(manager.GetTasks(CategoryModel("cars")).empty());
  expected = categoryProblems;
  // Two equal messages, one for the entry with "none" and one for the entry without "objects": the
  // text names the category, not its position.
  expected.insert(expected.end(), 2, Problem("category \"cars\" has no \"objects\" array; it has no puzzles"));
  EXPECT_EQ(Errors(), expected);

  t.Log().Clear();
  EXPECT_TRUE(manager.GetTasks(CategoryModel("boats")).empty());
  // Problems inside "animals" and "cars" stay out of this log, as only the entries of the
  // requested category are looked into.
  EXPECT_EQ(Errors(), categoryProblems);
}

// A dot written as [[[[…410, 100…]]]], `depth` levels deep.
std::string NestedDot(std::size_t depth) { return std::string(depth, '[') + "410, 100" + std::string(depth, ']'); }

// Copying such a value into a task overflows the stack at 200,000 levels (the
// sanitizer build already at 5,000), so the reader builds nothing below 64.
TEST_F(PuzzleCatalogueTest, DeeplyNestedValuesCostOneErrorAndTheOtherPuzzlesStay) {
  // Expected first and exactly once per read, because the cut happens while the text is parsed,
  // before categories and puzzles are checked.
  const std::string cut = Problem("arrays or objects nested deeper than 64 levels read as null");
  struct Case {
    const char* what;
    const char* catalogue;  // NESTED stands for the deep value
    Strings animals;
    Strings moreProblems;
  };
  // Only what lies too deep becomes null; the outer levels remain arrays. That is why "cow" keeps
  // its damaged dot, why a name or category fails the ordinary type check with its own message,
  // and why the whole nested catalogue still counts as an array whose entry 0 is wrong.
  const Case cases[] = {
      {"a dot",
       R"([{"category": "animals", "objects": [
         {"bg": "meadow", "name": "cat", "dots": [[100, 200], [300, 400]]},
         {"bg": "farm", "name": "cow", "dots": [[1, 2], NESTED, [5, 6]]},
         {"bg": "forest", "name": "fox", "dots": [[625, 375]]}]}])",
       {"cat", "cow", "fox"},
       {}},
      {"a puzzle's name",
       R"([{"category": "animals", "objects": [
         {"bg": "meadow", "name": "cat", "dots": [[100, 200], [300, 400]]},
         {"bg": "farm", "name": NESTED, "dots": [[1, 2]]},
         {"bg": "forest", "name": "fox", "dots": [[625, 375]]}]}])",
       {"cat", "fox"},
       {Problem("puzzle 1 of \"animals\" needs \"bg\" and \"name\" texts and a \"dots\" array; skipped")}},
      {"a category",
       R"([
         {"category": "animals", "objects": [{"bg": "meadow", "name": "cat", "dots": [[100, 200], [300, 400]]}]},
         NESTED,
         {"category": "animals", "objects": [{"bg": "forest", "name": "fox", "dots": [[625, 375]]}]}])",
       {"cat", "fox"},
       {Problem("category 1 is not an object with a \"category\" text; skipped")}},
      {"the whole catalogue", "NESTED", {}, {Problem("category 0 is not an object with a \"category\" text; skipped")}},
  };
  // The larger text needs 200,000 + 8 + 200,000 characters for the value alone. It must stay
  // within ResourceStore::MaxTextBytes, or the store would refuse the file before the nesting
  // matters.
  for (std::size_t depth : {5000u, 200000u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(depth) + " levels");
      std::string catalogue = c.catalogue;
      // Swaps the six letters of the placeholder for the deep value. Every catalogue above must
      // contain it, as replace throws when find returns npos.
      catalogue.replace(catalogue.find("NESTED"), 6, NestedDot(depth));
      // One engine can serve all cases because only GetTasks is used, which reads the new file
      // each time; the kept category list plays no part.
      WriteCatalogue(catalogue);
      t.Log().Clear();
      const std::vector<TaskModel> animals = manager.GetTasks(CategoryModel("animals"));
      std::vector<TaskModel> copies = animals;  // as the puzzle list is handed on
      EXPECT_EQ(Things(copies), c.animals);
      Strings expected = {cut};
      expected.insert(expected.end(), c.moreProblems.begin(), c.moreProblems.end());
      EXPECT_EQ(Errors(), expected);
      for (const TaskModel& task : animals) {
        if (task.ThingName == "cat") {
          EXPECT_EQ(task.Dots, nlohmann::json::parse("[[100, 200], [300, 400]]"));
        }
        // Only the first case yields a "cow"; in the others this loop ends with the check of
        // "cat".
        if (task.ThingName != "cow") continue;
        // The damaged dot has no coordinates; its neighbours keep theirs.
        ASSERT_EQ(task.Dots.size(), 3u);
        // Index 0 is a dot's first number and 1 its second. The result is text, and it is empty
        // when the dot has no such coordinate.
        EXPECT_EQ(PuzzleCatalogue::CoordinateText(task.Dots[0], 1), "2");
        EXPECT_EQ(PuzzleCatalogue::CoordinateText(task.Dots[1], 0), "");
        EXPECT_EQ(PuzzleCatalogue::CoordinateText(task.Dots[2], 0), "5");
      }
    }
  }
}

// `count` dots in a row, as a "dots" array.
std::string Dots(std::size_t count) {
  std::string dots = "[";
  // The comma goes before every dot but the first: a count of 2 gives [[0, 300],[1, 300]]. The
  // remainder keeps the first coordinate between 0 and 1249.
  for (std::size_t i = 0; i < count; ++i) dots += (i ? ",[" : "[") + std::to_string(i % 1250) + ", 300]";
  return dots + "]";
}

TEST_F(PuzzleCatalogueTest, APuzzleOverTheDotLimitIsSkippedAndTheOthersStay) {
  const std::size_t limit = PuzzleCatalogue::MaxDotsPerPuzzle;
  auto puzzle = [](const char* name, const std::string& dots) {
    return std::string(R"({"bg": "meadow", "name": ")") + name + R"(", "dots": )" + dots + "}";
  };
  // Tests both sides of the limit: one dot too many at position 1 and exactly the limit at
  // position 2, each between or beside puzzles that must stay.
  WriteCatalogue(R"([{"category": "animals", "objects": [)" + puzzle("cat", "[[1, 2]]") + "," +
                 puzzle("snake", Dots(limit + 1)) + "," + puzzle("centipede", Dots(limit)) + "," +
                 puzzle("fox", "[[3, 4]]") + "]}]");
  const std::vector<TaskModel> animals = manager.GetTasks(CategoryModel("animals"));
  EXPECT_EQ(Things(animals), (Strings{"cat", "centipede", "fox"}));
  // The numbers 1001 and 1000 are written out, so a change of MaxDotsPerPuzzle needs this text
  // changed too, while the other checks follow the constant.
  EXPECT_EQ(Errors(), Strings{Problem("puzzle 1 of \"animals\" has 1001 dots, more than the 1000 a puzzle may have; "
                                      "skipped")});
  ASSERT_EQ(animals.size(), 3u);
  EXPECT_EQ(animals[1].Dots.size(), limit);
}

TEST_F(PuzzleCatalogueTest, PuzzlesAfterTheCatalogueLimitAreLeftOut) {
  const std::size_t limit = PuzzleCatalogue::MaxPuzzles;
  // Builds a category whose puzzles are named p0, p1 and so on, so the last name kept shows where
  // the cut fell.
  auto category = [](const char* name, std::size_t puzzles) {
    std::string text = std::string(R"({"category": ")") + name + R"(", "objects": [)";
    for (std::size_t i = 0; i < puzzles; ++i) {
      text +=
          (i ? "," : "") + std::string(R"({"bg": "sea", "name": "p)") + std::to_string(i) + R"(", "dots": [[1, 2]]})";
    }
    return text + "]}";
  };
  // The damaged category does not count: it has no puzzles to play.
  WriteCatalogue("[" + category("fish", limit - 10) + R"(, {"objects": [{}, {}]}, )" + category("boats", 11) + "," +
                 category("birds", 3) + "]");
  t.Log().Clear();
  EXPECT_EQ(manager.GetTasks(CategoryModel("fish")).size(), limit - 10);
  // 9990 + 11 + 3 make 10004; the two empty objects of the damaged category are not counted. The
  // limit message comes first, and the total covers the whole file although only "fish" was asked
  // for.
  const Strings expected = {
      Problem("it holds 10004 puzzles, more than the 10000 a catalogue may have; only the first 10000 are played"),
      Problem("category 1 is not an object with a \"category\" text; skipped"),
  };
  EXPECT_EQ(Errors(), expected);
  const std::vector<TaskModel> boats = manager.GetTasks(CategoryModel("boats"));
  // "fish" uses 9990 of the 10000 places, which leaves 10 for "boats": p0 to p9 stay, p10 goes,
  // and "birds" gets none. The cut depends on the order in the file, not on the order of the
  // calls.
  ASSERT_EQ(boats.size(), 10u);
  EXPECT_EQ(boats.back().ThingName, "p9");
  EXPECT_TRUE(manager.GetTasks(CategoryModel("birds")).empty());
}

TEST_F(PuzzleCatalogueTest, CategoriesAfterTheCatalogueLimitAreLeftOut) {
  const std::size_t limit = PuzzleCatalogue::MaxCategories;
  std::string catalogue = "[";
  Strings kept;
  // Runs one past the limit on purpose: c0 to c100 are written, and only c0 to c99 go into the
  // expected list.
  for (std::size_t i = 0; i <= limit; ++i) {
    const std::string name = "c" + std::to_string(i);
    catalogue += (i ? "," : "") + std::string(R"({"category": ")") + name +
                 R"(", "objects": [{"bg": "sea", "name": "p", "dots": [[1, 2]]}]})";
    if (i < limit) kept.push_back(name);
  }
  WriteCatalogue(catalogue + "]");
  EXPECT_EQ(Names(CategoryModel::Categories()), kept);
  // Checked before the GetTasks calls, since each of them reads the file again and may add
  // messages.
  EXPECT_EQ(Errors(), Strings{Problem("it holds 101 categories, more than the 100 a catalogue may have; only the first "
                                      "100 are played")});
  EXPECT_EQ(Things(manager.GetTasks(CategoryModel("c99"))), Strings{"p"});
  EXPECT_TRUE(manager.GetTasks(CategoryModel("c100")).empty());
}

// Each case on an engine of its own, as the category list is kept for the run.
TEST(PuzzleCatalogueUnusableTest, AnUnusableCatalogueGivesNoPuzzlesAndSaysWhy) {
  struct Case {
    const char* what;
    std::string text;  // the catalogue file; none when empty and `write` is false
    bool write;
    bool withLoader;
    const char* problem;
  };
  // Refused by the resource store, which names its limit in a warning.
  const std::string tooLong = "[" + std::string(platform::ResourceStore::MaxTextBytes, ' ') + "]";
  const Case cases[] = {
      {"missing", "", false, true, "not found or not readable; there are no puzzles"},
      {"no resource loader", "[]", true, false, "not found or not readable; there are no puzzles"},
      {"longer than a text asset may be", tooLong, true, true, "not found or not readable; there are no puzzles"},
      {"empty file", "", true, true, "not valid JSON; there are no puzzles"},
      {"cut short", R"([{"category": "animals", "objects": [)", true, true, "not valid JSON; there are no puzzles"},
      {"trailing comma", R"([{"category": "animals", "objects": []},])", true, true,
       "not valid JSON; there are no puzzles"},
      {"an object", R"({"category": "animals", "objects": []})", true, true,
       "the top level is not an array of categories; there are no puzzles"},
      {"null", "null", true, true, "the top level is not an array of categories; there are no puzzles"},
      {"a text", R"("animals")", true, true, "the top level is not an array of categories; there are no puzzles"},
  };
  for (const Case& c : cases) {
    testing::TempFolder assets;
    testing::TestEngine t;
    t.engine().GetResources().SetRoot(assets.Path());
    if (c.write) assets.Write("dots_1250x750.json", c.text);
    // The pointer is static, so the case without a loader holds only if the loader set for the
    // case before it is gone by then.
    if (c.withLoader) EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
    DotsTasksManager manager;

    EXPECT_TRUE(CategoryModel::Categories().empty()) << c.what;
    EXPECT_EQ(manager.GetCategory("animals"), nullptr) << c.what;
    // Two queries but one error: an empty list from a failed read is kept like any other, so
    // GetCategory does not try the file again.
    EXPECT_EQ(t.Log().Count(LogLevel::Error), 1) << c.what;
    EXPECT_TRUE(t.HasLog(LogLevel::Error, std::string(Prefix) + c.problem)) << c.what;

    // GetTasks reads the file for itself, so the same error is expected once more.
    t.Log().Clear();
    EXPECT_TRUE(manager.GetTasks(CategoryModel("animals")).empty()) << c.what;
    EXPECT_EQ(t.Log().Count(LogLevel::Error), 1) << c.what;
    EXPECT_TRUE(t.HasLog(LogLevel::Error, std::string(Prefix) + c.problem)) << c.what;
  }
}

TEST(PuzzleCatalogueParseTest, MessagesNameTheCatalogueTheyAreAbout) {
  testing::TestEngine t;
  // The second argument only names the catalogue in messages. The text is passed in directly, so
  // no file, resource root or loader is needed here.
  EXPECT_FALSE(PuzzleCatalogue::Parse("{}", "VanteloDotsJson/vantelo_dots_1250x751").has_value());
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Puzzle catalogue VanteloDotsJson/vantelo_dots_1250x751: the top level"));
  const auto root = PuzzleCatalogue::Parse(R"([{"category": "a", "objects": []}])", "other");
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(PuzzleCatalogue::Categories(*root, "other").size(), 1u);
}

class TasksManagerCaptionsTest : public ::testing::Test {
 protected:
  // Declared first, so the engine exists before the options and the manager are constructed and
  // outlives both.
  testing::TestEngine t;
  OptionsProvider options;
  DotsTasksManager manager;
};

TEST_F(TasksManagerCaptionsTest, TheCaptionsFollowTheOptions) {
  using Caption = OptionsProvider::EnumCaption;
  using Sequence = OptionsProvider::EnumSequence;
  struct Case {
    Caption caption;
    Sequence sequence;
    bool letters;
    Strings captions;
    const char* firstSound;
  };
  const Case cases[] = {
      {Caption::Numbers, Sequence::Natural, false, {"1", "2", "3", "4"}, "n1"},
      {Caption::Numbers, Sequence::Odd, false, {"1", "3", "5", "7"}, "n1"},
      {Caption::Numbers, Sequence::Even, false, {"2", "4", "6", "8"}, "n2"},
      // Letters ignore the sequence and speak the letter's name.
      {Caption::UpperCase, Sequence::Natural, true, {"A", "B", "C", "D"}, "a"},
      {Caption::UpperCase, Sequence::Even, true, {"A", "B", "C", "D"}, "a"},
      {Caption::LowerCase, Sequence::Odd, true, {"a", "b", "c", "d"}, "a"},
  };
  for (const Case& c : cases) {
    // Both modes are set for each case because the options object is shared and would otherwise
    // carry over the previous case's value.
    options.SetCaptionMode(c.caption);
    options.SetSequenceMode(c.sequence);
    const auto strategy = manager.GetValuesType(options);
    ASSERT_NE(strategy, nullptr);
    const std::string what =
        std::to_string(static_cast<int>(c.caption)) + "/" + std::to_string(static_cast<int>(c.sequence));
    // The cast gives null for a strategy of another type, so this also checks that the number
    // cases do not get letters.
    EXPECT_EQ(dynamic_cast<LettersCaptionStrategy*>(strategy.get()) != nullptr, c.letters) << what;
    Strings captions;
    for (int i = 0; i < 4; ++i) captions.push_back(strategy->GetCaption(i));
    EXPECT_EQ(captions, c.captions) << what;
    // Takes the caption text, not the index: "A" and "a" both lead to the sound "a", while "1"
    // leads to "n1".
    EXPECT_EQ(strategy->GetSoundName(captions[0]), c.firstSound) << what;
    EXPECT_FALSE(strategy->IsReversable()) << what;
  }
}

// No mode is set here, so this pins the defaults. Captions are asked for from 0, so index 4 gives
// "5".
TEST_F(TasksManagerCaptionsTest, AFirstLaunchCaptionsWithNaturalNumbers) {
  const auto strategy = manager.GetValuesType(options);
  ASSERT_NE(dynamic_cast<NumbersCaptionStrategy*>(strategy.get()), nullptr);
  EXPECT_EQ(strategy->GetCaption(0), "1");
  EXPECT_EQ(strategy->GetCaption(4), "5");
}

}  // namespace
}  // namespace dots
