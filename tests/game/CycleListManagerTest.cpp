/*
 * Checks the list with a current position that the game pages use to walk through puzzles. An
 * index past either end is moved to the opposite end with a warning, while a list without entries
 * yields a null current entry and an error. The fixture supplies an engine whose log catches these
 * messages, and the tests compare texts and counts, clearing the log wherever earlier entries
 * would blur the result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/CycleListManager.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;
using Strings = std::vector<std::string>;

// The expected texts are compared whole, so their wording and spelling here must match what the
// list logs.
constexpr const char* PastTheEnd = "CycleListManager: Value exceeds the list's count. 0 will be set";
constexpr const char* BeforeTheStart = "CycleListManager: Value less than 0. Last value will be set";
constexpr const char* NoEntry = "CycleListManager: I have empty or uninitializated list!";

class CycleListManagerTest : public ::testing::Test {
 protected:
  // Returns a copy, so a result kept in a variable outlives a later Clear of the engine's log.
  std::vector<platform::LogEntry> Log() { return t.Log().Entries(); }

  testing::TestEngine t;
  // Three entries, so the valid indexes are 0 to 2.
  const Strings puzzles{"cat", "cow", "fox"};
};

TEST_F(CycleListManagerTest, NextAfterTheLastWrapsToTheFirstAndPreviousBeforeTheFirstToTheLast) {
  CycleListManager<std::string> list(puzzles, 0);
  ASSERT_TRUE(Log().empty());

  Strings walked;
  std::vector<bool> ends;
  // Four rounds over three entries: the third sees "fox" with TheEnd true and then asks for index
  // 3, which becomes 0, so the fourth sees "cat" again. That is the only warning of the walk.
  for (int i = 0; i < 4; ++i) {
    walked.push_back(*list.CurrentEntry());
    ends.push_back(list.TheEnd());
    list.SetIndex(list.Index() + 1);
  }
  EXPECT_EQ(walked, (Strings{"cat", "cow", "fox", "cat"}));
  EXPECT_EQ(ends, (std::vector<bool>{false, false, true, false}));
  ASSERT_EQ(Log().size(), 1u);  // only the wrap from the last to the first
  EXPECT_EQ(Log()[0].level, LogLevel::Warning);
  EXPECT_EQ(Log()[0].text, PastTheEnd);

  t.Log().Clear();
  // Going to 0 is a valid move and logs nothing, so the single warning counted below comes from
  // the step to -1.
  list.SetIndex(0);
  list.SetIndex(list.Index() - 1);
  EXPECT_EQ(list.Index(), 2);
  EXPECT_EQ(*list.CurrentEntry(), "fox");
  EXPECT_TRUE(list.TheEnd());
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].level, LogLevel::Warning);
  EXPECT_EQ(Log()[0].text, BeforeTheStart);
  // From 2 to 1 is an ordinary step back, and the log must stay at one entry.
  list.SetIndex(list.Index() - 1);
  EXPECT_EQ(*list.CurrentEntry(), "cow");
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(CycleListManagerTest, AnyIndexOutsideTheListLandsOnTheFirstOrTheLast) {
  struct Case {
    int value;
    int index;
    const char* warning;  // none when the value is kept
  };
  // How far the value lies outside does not matter, and it is not wrapped by remainder: 100 gives
  // index 0, although 100 modulo 3 is 1. The extreme integers check that no arithmetic on the
  // value overflows.
  const Case cases[] = {
      {0, 0, nullptr},         {1, 1, nullptr},         {2, 2, nullptr},
      {3, 0, PastTheEnd},      {100, 0, PastTheEnd},    {std::numeric_limits<std::int32_t>::max(), 0, PastTheEnd},
      {-1, 2, BeforeTheStart}, {-7, 2, BeforeTheStart}, {std::numeric_limits<std::int32_t>::min(), 2, BeforeTheStart},
  };
  for (const Case& c : cases) {
    // Starts in the middle, so landing on 0 or 2 is a visible change and not the position the list
    // already had.
    CycleListManager<std::string> list(puzzles, 1);
    t.Log().Clear();
    list.SetIndex(c.value);
    EXPECT_EQ(list.Index(), c.index) << c.value;
    EXPECT_EQ(*list.CurrentEntry(), puzzles[static_cast<std::size_t>(c.index)]) << c.value;
    if (c.warning == nullptr) {
      EXPECT_TRUE(Log().empty()) << c.value;
    } else {
      ASSERT_EQ(Log().size(), 1u) << c.value;
      EXPECT_EQ(Log()[0].level, LogLevel::Warning) << c.value;
      EXPECT_EQ(Log()[0].text, c.warning) << c.value;
    }
  }
}

TEST_F(CycleListManagerTest, AStartOutsideTheListStartsAtTheFirstWithAWarning) {
  struct Case {
    int start;
    int index;
    const char* warning;
  };
  // The constructor differs from SetIndex: a start of -1 goes to the first entry, not the last.
  // Its warning also includes the rejected number, joined on without a space.
  const Case cases[] = {
      {0, 0, nullptr},
      {2, 2, nullptr},
      {3, 0, "CycleListManager - CycleListManager: myList does not have element with number3! First will be setted"},
      {-1, 0, "CycleListManager - CycleListManager: myList does not have element with number-1! First will be setted"},
  };
  for (const Case& c : cases) {
    // Cleared before construction, because here the constructor itself does the logging.
    t.Log().Clear();
    CycleListManager<std::string> list(puzzles, c.start);
    EXPECT_EQ(list.Index(), c.index) << c.start;
    EXPECT_EQ(*list.CurrentEntry(), puzzles[static_cast<std::size_t>(c.index)]) << c.start;
    if (c.warning == nullptr) {
      EXPECT_TRUE(Log().empty()) << c.start;
    } else {
      ASSERT_EQ(Log().size(), 1u) << c.start;
      EXPECT_EQ(Log()[0].level, LogLevel::Warning) << c.start;
      EXPECT_EQ(Log()[0].text, c.warning) << c.start;
    }
  }
}

TEST_F(CycleListManagerTest, OnePuzzleIsAlwaysTheCurrentAndTheLast) {
  // With one entry, index 0 is both ends, so stepping to 1 or to -1 comes back to the same puzzle.
  CycleListManager<std::string> list(Strings{"cat"}, 0);
  EXPECT_TRUE(list.TheEnd());
  list.SetIndex(list.Index() + 1);
  EXPECT_EQ(*list.CurrentEntry(), "cat");
  list.SetIndex(list.Index() - 1);
  EXPECT_EQ(*list.CurrentEntry(), "cat");
  EXPECT_TRUE(list.TheEnd());
}

TEST_F(CycleListManagerTest, AMissingOrEmptyListHasNoCurrentEntryAndSaysSo) {
  struct Case {
    const char* what;
    std::optional<Strings> list;
    const char* constructorError;
  };
  // A missing list and an empty one differ only in the first error. Both then log the start
  // warning as well, since even index 0 does not exist in them, and that order is checked.
  const Case cases[] = {
      {"missing", std::nullopt, "CycleListManager - CycleListManager: Null list was sended to constructor"},
      {"empty", Strings{}, "CycleListManager - CycleListManager: Empty list was sended to constructor"},
  };
  for (const Case& c : cases) {
    t.Log().Clear();
    CycleListManager<std::string> list(c.list, 0);
    const auto made = Log();
    ASSERT_EQ(made.size(), 2u) << c.what;
    EXPECT_EQ(made[0].level, LogLevel::Error) << c.what;
    EXPECT_EQ(made[0].text, c.constructorError) << c.what;
    EXPECT_EQ(made[1].level, LogLevel::Warning) << c.what;
    EXPECT_EQ(made[1].text,
              "CycleListManager - CycleListManager: myList does not have element with number0! First will be setted")
        << c.what;
    EXPECT_EQ(list.Index(), 0) << c.what;

    t.Log().Clear();
    EXPECT_EQ(list.CurrentEntry(), nullptr) << c.what;
    EXPECT_TRUE(t.HasLog(LogLevel::Error, NoEntry)) << c.what;
    // Index 0 is not the end here, unlike in a list with one entry: a list without entries has no
    // last one.
    EXPECT_FALSE(list.TheEnd()) << c.what;

    // Walking an empty list keeps it without an entry (and never reads outside it).
    list.SetIndex(list.Index() + 1);
    EXPECT_EQ(list.CurrentEntry(), nullptr) << c.what;
    list.SetIndex(list.Index() - 1);
    EXPECT_EQ(list.CurrentEntry(), nullptr) << c.what;
  }
}

TEST_F(CycleListManagerTest, TheListIsTheOneGivenAndHoldsAnyElementType) {
  struct Puzzle {
    std::string name;
    int dots;
  };
  // The vector is a temporary that is gone after this statement, so the list has to hold the
  // elements itself for the reads below to work.
  CycleListManager<Puzzle> list(std::vector<Puzzle>{{"cat", 3}, {"cow", 5}}, 1);
  EXPECT_EQ(list.CurrentEntry()->name, "cow");
  EXPECT_EQ(list.CurrentEntry()->dots, 5);
  ASSERT_EQ(list.Items().size(), 2u);
  EXPECT_EQ(list.Items()[0].name, "cat");
}

}  // namespace
}  // namespace dots
