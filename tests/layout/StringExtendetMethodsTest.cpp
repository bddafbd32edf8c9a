/*
 * Checks small helpers for text and lists: word wrapping, shuffling, picking a random item and
 * visiting elements in order. The wrapping cases are tables of input, width and exact output, and
 * BreakLine is also tested alone because it decides where a line ends. The random helpers are
 * checked by comparing generators that start from equal seeds, so no drawn value is written into
 * the tests.
 */
#include <gtest/gtest.h>

#include "layout/Extensions.h"
#include "layout/ListExtendedMethods.h"
#include "layout/StringExtendetMethods.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

TEST(WordWrap, BreaksAtSpacesAndCutsLongWords) {
  struct Case {
    const char* text;
    int width;
    const char* wrapped;
  };
  // A width of zero or less leaves the text untouched. Spaces at a break are dropped, and leading
  // spaces that fill a line's start vanish without leaving an empty line.
  const Case cases[] = {
      {"aaaa bbbb cccc", 9, "aaaa\nbbbb cccc"},  // the space after bbbb lies beyond the limit
      {"aaaa bbbb cccc", 10, "aaaa bbbb\ncccc"},
      {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
      {"aaaa bbbb cccc", 0, "aaaa bbbb cccc"},
      {"  padded  ", -1, "  padded  "},
      {"one\n\ntwo", 10, "one\n\ntwo"},  // an empty source line gives just a line break
      {"short", 20, "short"},
      {"   abcdefgh", 5, "abcde\nfgh"},
      {"a     b", 3, "a\nb"},
      {"", 4, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtendetMethods::WordWrap(c.text, c.width), c.wrapped) << c.text << " / " << c.width;
  }
}

TEST(WordWrap, BreakLineLooksBackForTheLastSpaceInReach) {
  // The result is the length of the line to keep. Of the 9 characters in reach, "aaaa bbbb", the
  // last space is at index 4.
  EXPECT_EQ(StringExtendetMethods::BreakLine("aaaa bbbb cccc", 0, 9), 4);
  EXPECT_EQ(StringExtendetMethods::BreakLine("aaaa  bbbb", 0, 7), 4);  // back over the run of spaces
  // Without a space in reach the word is cut at the full width.
  EXPECT_EQ(StringExtendetMethods::BreakLine("abcdefgh", 0, 5), 5);
  // Only leading spaces lie in reach, so nothing is left to keep and the length is 0.
  EXPECT_EQ(StringExtendetMethods::BreakLine("  abcdef", 0, 5), 0);
}

TEST(ListExtendedMethods, ShuffleIsAPermutationAndOneElementDrawsNothing) {
  platform::Random random(11);
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  ListExtendedMethods::Shuffle(list, random);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  platform::Random used(5);
  platform::Random untouched(5);
  std::vector<int> one{42};
  ListExtendedMethods::Shuffle(one, used);
  EXPECT_EQ(one, std::vector<int>{42});
  // Both generators started from seed 5; their next values agree only if the shuffle of one
  // element drew nothing.
  EXPECT_EQ(used.NextUInt32(), untouched.NextUInt32());
}

TEST(ListExtendedMethods, RandomItemComesFromTheEnginesGenerator) {
  testing::TestEngine t;
  std::vector<int> list{10, 20, 30};
  t.engine().GetRandom().SetSeed(3);
  const int first = ListExtendedMethods::GetRandomItem(list);
  // Seeding again rewinds the engine's generator, so the same item must come back.
  t.engine().GetRandom().SetSeed(3);
  EXPECT_EQ(ListExtendedMethods::GetRandomItem(list), first);
  std::vector<int> empty;
  EXPECT_THROW(ListExtendedMethods::GetRandomItem(empty), std::out_of_range);
}

TEST(Extensions, ForEachVisitsInOrderAndLetsErrorsThrough) {
  std::vector<int> seen;
  Extensions::ForEach(std::vector<int>{1, 2, 3}, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // The exception reaches the caller with its type intact.
  EXPECT_THROW(Extensions::ForEach(std::vector<int>{1}, [](int) { throw std::runtime_error("stop"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace dots
