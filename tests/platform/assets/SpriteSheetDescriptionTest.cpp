/*
 * Checks how sprite sheet text becomes a list of sprites, a scale and a wrap mode. Short literal
 * texts go into the static parse functions and the results are compared, so no test needs a file
 * or the outcome of another test. Text that gives no result shows in different ways: an absent
 * value for a list given as "sprites: []", an exception mentioning "format error" for damaged
 * numbers, and plain Repeat for a wrap mode that cannot be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/SpriteSheetDescription.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using ::testing::HasSubstr;

// The scale of 100 stands before the list. ParseSpritesRect therefore leaves both sprites with
// size 0, while ParseSpriteSize finds the 100 in the same text.
constexpr const char* TwoSprites =
    "  spritePixelsToUnits: 100\n"
    "  sprites:\n"
    "  - name: left\n"
    "    rect:\n"
    "      x: 0\n"
    "      y: 0\n"
    "      width: 64\n"
    "      height: 64\n"
    "  - name: right\n"
    "    rect:\n"
    "      x: 64\n"
    "      y: 0\n"
    "      width: 64\n"
    "      height: 64\n";

// Gives a braced list a concrete vector type. Sprites({}) is a list that is present but empty,
// which a bare {} would turn into an absent optional.
std::vector<SpriteInfo> Sprites(std::initializer_list<SpriteInfo> sprites) { return sprites; }

TEST(SpriteSheetDescriptionTest, SpriteListsFollowTheLineRules) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<std::vector<SpriteInfo>> expected;
  };
  // A height line completes an entry. In the dropped-entry case "a" never gets one, so its x 1, y
  // 2 and width 3 are still in place when the height 9 of "b" arrives, and "b" becomes {1, 2, 3,
  // 9}. A scale does not outlive its entry: "a" takes the 32 and "b" is back at 0. Entries without
  // a "sprites:" line before them give an empty list, not an absent one.
  const std::vector<Case> cases = {
      {"two sprites; the scale before the list does not reach them", TwoSprites,
       Sprites({{"left", {0, 0, 64, 64}, 0}, {"right", {64, 0, 64, 64}, 0}})},
      {"CRLF, lone CR and blank lines", "sprites:\r\n- name: a\r\r\n  x: 1\r  y: 2\n\n  width: 3\r\n  height: 4\r\n",
       Sprites({{"a", {1, 2, 3, 4}, 0}})},
      {"no list", "spritePixelsToUnits: 100\nsprites: []\n- name: a\n  height: 4\n", std::nullopt},
      {"no sprites line", "- name: a\n  x: 1\n  y: 2\n  width: 3\n  height: 4\n", Sprites({})},
      {"an entry without height is dropped",
       "sprites:\n- name: a\n  x: 1\n  y: 2\n  width: 3\n- name: b\n  height: 9\n", Sprites({{"b", {1, 2, 3, 9}, 0}})},
      {"a later \"sprites: []\" cancels the list", "sprites:\n- name: a\n  height: 4\n  sprites: []\n", std::nullopt},
      {"a later \"sprites:\" has no effect", "sprites:\n- name: a\n  height: 4\nsprites:\n- name: b\n  height: 5\n",
       Sprites({{"a", {0, 0, 0, 4}, 0}, {"b", {0, 0, 0, 5}, 0}})},
      {"scale inside the list goes to the current sprite",
       "sprites:\n- name: a\n  spritePixelsToUnits: 32\n  height: 4\n- name: b\n  height: 5\n",
       Sprites({{"a", {0, 0, 0, 4}, 32}, {"b", {0, 0, 0, 5}, 0}})},
      {"the name is kept as written", "sprites:\n  - name:  Big: Star 2 \n  height: 1\n",
       Sprites({{" Big: Star 2 ", {0, 0, 0, 1}, 0}})},
      {"values: first piece, signs, deep indentation",
       "sprites:\n- name: a\n        x: -5\n  y:  7   8\n  width: +3\n  height: 4\n",
       Sprites({{"a", {-5, 7, 3, 4}, 0}})},
      {"one leading space is not a key", "sprites:\n- name: a\n x: 5\n  height: 4\n",
       Sprites({{"a", {0, 0, 0, 4}, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::vector<SpriteInfo>> parsed = SpriteSheetDescription::ParseSpritesRect(c.text);
    // Stops the test on a mismatch, so past this line a check of parsed alone also covers
    // expected.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (!parsed) continue;
    // The loop indexes both vectors with the same i, so their sizes must agree first.
    ASSERT_EQ(parsed->size(), c.expected->size());
    for (std::size_t i = 0; i < parsed->size(); ++i) {
      EXPECT_EQ((*parsed)[i].Name, (*c.expected)[i].Name);
      EXPECT_EQ((*parsed)[i].Rect, (*c.expected)[i].Rect);
      EXPECT_EQ((*parsed)[i].Size, (*c.expected)[i].Size);
    }
  }
}

TEST(SpriteSheetDescriptionTest, ScaleInsideTheListIsLogged) {
  // Created before the parse so that the log exists when the message is written.
  testing::TestEngine t;
  SpriteSheetDescription::ParseSpritesRect("sprites:\n- name: a\n  spritePixelsToUnits: 32.5\n  height: 4\n");
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "32.5"));
}

TEST(SpriteSheetDescriptionTest, DamagedValuesAreFormatErrors) {
  // Rect values must be whole integers that fit their type: a fraction, a missing value,
  // 99999999999 and a trailing unit are refused. A scale may have a fraction but must still be a
  // number.
  const char* cases[] = {
      "sprites:\n- name: a\n  x: abc\n  height: 4\n",
      "sprites:\n- name: a\n  height: 1.5\n",
      "sprites:\n- name: a\n  width: \n  height: 4\n",
      "sprites:\n- name: a\n  y: 99999999999\n  height: 4\n",
      "sprites:\n- name: a\n  width: 64px\n  height: 4\n",
      "sprites:\n- name: a\n  spritePixelsToUnits: big\n  height: 4\n",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    try {
      // A plain try block lets the message be inspected. If nothing is thrown, the next line
      // records the failure.
      SpriteSheetDescription::ParseSpritesRect(text);
      ADD_FAILURE() << "no format error";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("format error"));
    }
  }
}

TEST(SpriteSheetDescriptionTest, TooManySpritesAreAFormatError) {
  std::string text = "sprites:\n";
  // The <= writes MaxSprites + 1 height lines, one entry over the limit. Names are not needed for
  // an entry to count.
  for (std::size_t i = 0; i <= SpriteSheetDescription::MaxSprites; ++i) text += "  height: 1\n";
  EXPECT_THROW(SpriteSheetDescription::ParseSpritesRect(text), std::invalid_argument);
}

TEST(SpriteSheetDescriptionTest, SpriteSizeIsTheFirstScaleLine) {
  EXPECT_EQ(SpriteSheetDescription::ParseSpriteSize(TwoSprites), 100.0f);
  // The indented 2.5 comes first and wins over the later 9, so order decides and not indentation.
  EXPECT_EQ(SpriteSheetDescription::ParseSpriteSize("a: 1\r\n  spritePixelsToUnits: 2.5\r\nspritePixelsToUnits: 9\n"),
            2.5f);
  // The same missing scale is an absent value here but an exception from ParseSpriteSize below.
  EXPECT_EQ(SpriteSheetDescription::FindSpriteSize("sprites: []\n"), std::nullopt);
  for (const char* text : {"sprites: []\n", "spritePixelsToUnits: 2,5\n", "spritePixelsToUnits: NaN\n",
                           "spritePixelsToUnits: 99999999999999999999999999999999999999999\n"}) {
    SCOPED_TRACE(text);
    try {
      SpriteSheetDescription::ParseSpriteSize(text);
      ADD_FAILURE() << "no format error";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("format error"));
    }
  }
}

TEST(SpriteSheetDescriptionTest, WrapModeIsRepeatOnlyForZeroOrNothing) {
  struct Case {
    const char* text;
    WrapMode expected;
  };
  // The key counts at four or six leading spaces but not at two, so the two-space line falls back
  // to Repeat despite its 1. With two lines the first decides: 0 then 1 stays Repeat.
  const Case cases[] = {
      {"    wrapMode: 0\n", WrapMode::Repeat},
      {"    wrapMode: 1\n", WrapMode::Clamp},
      {"    wrapMode: -1\n", WrapMode::Clamp},
      {"      wrapMode: 2\r\n", WrapMode::Clamp},
      {"    wrapMode: garbage\n", WrapMode::Repeat},
      {"    wrapMode: \n", WrapMode::Repeat},
      {"  wrapMode: 1\n", WrapMode::Repeat},
      {"sprites: []\n", WrapMode::Repeat},
      {"    wrapMode: 0\n    wrapMode: 1\n", WrapMode::Repeat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SpriteSheetDescription::ParseWrapMode(c.text), c.expected);
  }
}

}  // namespace
}  // namespace dots::platform
