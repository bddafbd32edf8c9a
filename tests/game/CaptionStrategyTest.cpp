/*
 * Checks how caption strategies turn a dot's index into its text and that text into a sound name.
 * The numeric strategies are built from an offset and a step, the letter strategy from an
 * upper-case flag and a letter-sound flag. Most tests ask a strategy directly, while the table of
 * whole puzzles goes through a helper that also honours the strategy's direction. The strategies
 * are used without an engine or a scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/LettersCaptionStrategy.h"
#include "game/NumbersBy10CaptionStrategy.h"
#include "game/NumbersCaptionStrategy.h"
#include "game/NumbersReversedCaptionStrategy.h"

namespace dots {
namespace {

// Asks for indices 0 to count - 1 in rising order and ignores IsReversable, unlike PuzzleCaptions.
std::vector<std::string> Captions(const ICaptionStrategy& strategy, int count) {
  std::vector<std::string> captions;
  for (int i = 0; i < count; ++i) captions.push_back(strategy.GetCaption(i));
  return captions;
}

// The captions of a puzzle of `count` dots in connection order, as the drawer
// assigns them: from index 0 upwards, or from count - 1 downwards when reversed.
std::vector<std::string> PuzzleCaptions(const ICaptionStrategy& strategy, int count) {
  // The strategy itself doesn't reverse anything; the caller walks the indices backwards. With
  // five dots and reversed odd numbers the first index is 4, giving 1 + 2 * 4 = 9, and the last is
  // 0, giving 1.
  std::vector<std::string> captions;
  const bool reversed = strategy.IsReversable();
  for (int i = 0; i < count; ++i) captions.push_back(strategy.GetCaption(reversed ? count - 1 - i : i));
  return captions;
}

using Strings = std::vector<std::string>;

TEST(CaptionStrategyTest, EachStrategyCaptionsAFiveDotPuzzle) {
  struct Case {
    const char* what;
    std::shared_ptr<ICaptionStrategy> strategy;
    Strings captions;
  };
  const Case cases[] = {
      {"natural numbers", std::make_shared<NumbersCaptionStrategy>(1, 1), {"1", "2", "3", "4", "5"}},
      {"odd numbers", std::make_shared<NumbersCaptionStrategy>(1, 2), {"1", "3", "5", "7", "9"}},
      {"even numbers", std::make_shared<NumbersCaptionStrategy>(2, 2), {"2", "4", "6", "8", "10"}},
      {"numbers by 10", std::make_shared<NumbersBy10CaptionStrategy>(1, 1), {"10", "20", "30", "40", "50"}},
      // The sequence is ignored when counting by ten.
      {"numbers by 10, even", std::make_shared<NumbersBy10CaptionStrategy>(2, 2), {"10", "20", "30", "40", "50"}},
      {"reversed numbers", std::make_shared<NumbersReversedCaptionStrategy>(1, 1), {"5", "4", "3", "2", "1"}},
      {"reversed odd numbers", std::make_shared<NumbersReversedCaptionStrategy>(1, 2), {"9", "7", "5", "3", "1"}},
      {"lower-case letters", std::make_shared<LettersCaptionStrategy>(false, false), {"a", "b", "c", "d", "e"}},
      {"upper-case letters", std::make_shared<LettersCaptionStrategy>(true, false), {"A", "B", "C", "D", "E"}},
      {"upper-case letter sounds", std::make_shared<LettersCaptionStrategy>(true, true), {"A", "B", "C", "D", "E"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PuzzleCaptions(*c.strategy, 5), c.captions) << c.what;
}

// Index 0 gives the offset alone, as the step is multiplied by zero. The reversed strategy follows
// the same rule, so its index 0 is the lowest caption, and counting by ten gives 10 whatever the
// arguments.
TEST(CaptionStrategyTest, TheFirstCaptionIsTheSequencesOffset) {
  EXPECT_EQ(NumbersCaptionStrategy(2, 2).GetCaption(0), "2");
  EXPECT_EQ(NumbersCaptionStrategy(1, 2).GetCaption(0), "1");
  EXPECT_EQ(NumbersReversedCaptionStrategy(2, 2).GetCaption(0), "2");
  EXPECT_EQ(NumbersBy10CaptionStrategy(2, 2).GetCaption(0), "10");
}

// Numbers don't wrap as letters do: 1 + 1 * 99 and 2 + 2 * 49 both make 100, and 10 + 10 * 11
// makes 120.
TEST(CaptionStrategyTest, LongPuzzlesKeepCounting) {
  EXPECT_EQ(NumbersCaptionStrategy(1, 1).GetCaption(99), "100");
  EXPECT_EQ(NumbersCaptionStrategy(2, 2).GetCaption(49), "100");
  EXPECT_EQ(NumbersBy10CaptionStrategy(1, 1).GetCaption(11), "120");
}

TEST(CaptionStrategyTest, LettersStartAgainAfterZ) {
  Strings expected;
  for (char c = 'a'; c <= 'z'; ++c) expected.emplace_back(1, c);
  // Twenty-eight captions are the whole alphabet plus the first two letters of the next round.
  expected.insert(expected.end(), {"a", "b"});
  EXPECT_EQ(Captions(LettersCaptionStrategy(false, false), 28), expected);

  const LettersCaptionStrategy upper(true, false);
  EXPECT_EQ(upper.GetCaption(25), "Z");
  EXPECT_EQ(upper.GetCaption(26), "A");
  // Two full rounds of 26 are dropped, leaving 16, and Q is the letter at index 16 counting from A
  // as 0.
  EXPECT_EQ(upper.GetCaption(52 + 16), "Q");
}

// In C++ the remainder of a negative number is zero or negative, so -1 % 26 is -1 and has to be
// moved up by 26 to reach 25, "z". -26 leaves 0 and must stay "a", and -27 leaves -1 again.
TEST(CaptionStrategyTest, LettersBelowIndexZeroStayInTheAlphabet) {
  const LettersCaptionStrategy lower(false, false);
  EXPECT_EQ(lower.GetCaption(-1), "z");
  EXPECT_EQ(lower.GetCaption(-26), "a");
  EXPECT_EQ(lower.GetCaption(-27), "z");
  // -2^31 = -82595525 * 26 + 2 and 2^31 - 1 = 82595524 * 26 + 23.
  EXPECT_EQ(lower.GetCaption(std::numeric_limits<std::int32_t>::min()), "c");
  // The two extremes also guard the arithmetic: negating the smallest 32-bit value, or adding 26
  // to the largest before taking the remainder, would overflow.
  EXPECT_EQ(lower.GetCaption(std::numeric_limits<std::int32_t>::max()), "x");
}

// The sound is derived from the caption text, not from the index. A number gets the prefix "n",
// and a letter is put in lower case, so "C" and "c" share one sound file.
TEST(CaptionStrategyTest, EachCaptionNamesItsSound) {
  struct Case {
    const char* what;
    std::shared_ptr<ICaptionStrategy> strategy;
    const char* caption;
    const char* sound;
  };
  const Case cases[] = {
      {"natural numbers", std::make_shared<NumbersCaptionStrategy>(1, 1), "1", "n1"},
      {"even numbers", std::make_shared<NumbersCaptionStrategy>(2, 2), "10", "n10"},
      {"numbers by 10", std::make_shared<NumbersBy10CaptionStrategy>(1, 1), "30", "n30"},
      {"reversed numbers", std::make_shared<NumbersReversedCaptionStrategy>(1, 1), "5", "n5"},
      // Letter names: the caption in lower case.
      {"upper-case letter name", std::make_shared<LettersCaptionStrategy>(true, false), "C", "c"},
      {"lower-case letter name", std::make_shared<LettersCaptionStrategy>(false, false), "c", "c"},
      // Letter sounds: from their own folder.
      {"upper-case letter sound", std::make_shared<LettersCaptionStrategy>(true, true), "Q", "LetterSounds/q"},
      {"lower-case letter sound", std::make_shared<LettersCaptionStrategy>(false, true), "c", "LetterSounds/c"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.strategy->GetSoundName(c.caption), c.sound) << c.what;
}

// This flag decides which way PuzzleCaptions walks the indices, so a wrong answer here would turn
// a whole puzzle round without changing any single caption.
TEST(CaptionStrategyTest, OnlyReversedNumbersRunBackwards) {
  EXPECT_TRUE(NumbersReversedCaptionStrategy(1, 1).IsReversable());
  EXPECT_FALSE(NumbersCaptionStrategy(1, 1).IsReversable());
  EXPECT_FALSE(NumbersBy10CaptionStrategy(1, 1).IsReversable());
  EXPECT_FALSE(LettersCaptionStrategy(true, true).IsReversable());
  EXPECT_FALSE(LettersCaptionStrategy(false, false).IsCountBy10());
}

}  // namespace
}  // namespace dots
