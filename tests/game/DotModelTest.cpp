/*
 * Checks how a puzzle's coordinates get from the catalogue's JSON into a dot:
 * PuzzleCatalogue::CoordinateText turns one element of a point into text, and the DotModel
 * constructor turns two such texts into floats. If either text cannot be read, both coordinates
 * become the largest float and one error is logged. The last test runs the two stages together.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/DotModel.h"
#include "game/PuzzleCatalogue.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;

constexpr const char* UnreadableMessage = "DotModel: Can no to convert string to float or other problem in constructor";
// Also a readable coordinate, as the last row of the first table shows, so the logged error and
// not this value alone tells a failed read.
constexpr float FloatMax = 3.4028235e38f;

TEST(DotModelTest, ReadsTheCoordinateTextsAsNumbers) {
  struct Case {
    const char* x;
    const char* y;
    float expectedX;
    float expectedY;
  };
  // Fractions, signs and exponents are accepted. The final row holds the extremes: 1e-40 is below
  // the normal float range but still kept, and the largest float passes without an error.
  const Case cases[] = {
      {"625", "375", 625.0f, 375.0f},     {"0", "750", 0.0f, 750.0f},
      {"1250", "0", 1250.0f, 0.0f},       {"12.5", "-7.25", 12.5f, -7.25f},
      {"1e2", "2.5E1", 100.0f, 25.0f},    {"-0", "0.1", 0.0f, 0.1f},
      {"625.0", "375.0", 625.0f, 375.0f}, {"1e-40", "3.4028235e38", 1e-40f, FloatMax},
  };
  testing::TestEngine t;
  for (const Case& c : cases) {
    const DotModel model(c.x, c.y, 3, "4");
    EXPECT_FLOAT_EQ(model.X, c.expectedX) << c.x;
    EXPECT_FLOAT_EQ(model.Y, c.expectedY) << c.y;
    EXPECT_EQ(model.Index, 3);
    EXPECT_EQ(model.Caption, "4");
  }
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
}

TEST(DotModelTest, AnUnreadableCoordinatePutsTheDotOutOfReachAndLogsOnce) {
  struct Case {
    const char* x;
    const char* y;
  };
  // The whole text has to be one finite decimal number: trailing letters, a decimal comma, an
  // inner space, hexadecimal, "nan" and "inf" are refused. 1e39 is well formed but too large for a
  // float.
  const Case cases[] = {
      {"abc", "375"}, {"625", "abc"}, {"", "375"},    {"625", ""},     {"12px", "10"}, {"10", "1,5"}, {"nan", "10"},
      {"10", "inf"},  {"-inf", "10"}, {"1e39", "10"}, {"10", "-1e39"}, {"0x10", "10"}, {"x", "y"},    {"1 2", "375"},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps the error count to that case. It must be 1 even for "x" and
    // "y", where both texts are bad.
    testing::TestEngine t;
    const DotModel model(c.x, c.y, 7, "H");
    EXPECT_EQ(model.X, FloatMax) << c.x << ", " << c.y;
    EXPECT_EQ(model.Y, FloatMax) << c.x << ", " << c.y;
    EXPECT_EQ(model.Index, 7);
    EXPECT_EQ(model.Caption, "H");
    EXPECT_EQ(t.Log().Count(LogLevel::Error), 1) << c.x << ", " << c.y;
    EXPECT_TRUE(t.HasLog(LogLevel::Error, UnreadableMessage)) << c.x << ", " << c.y;
  }
}

TEST(DotModelTest, ATinyCoordinateIsReadAsZero) {
  // A finite number below the smallest float is still a number: it reads as 0,
  // not as a coordinate that cannot be read.
  testing::TestEngine t;
  // Too small and too large are treated differently: 1e-50 rounds to 0 quietly, while 1e39 is
  // refused.
  const DotModel model("1e-50", "375", 0, "1");
  EXPECT_FLOAT_EQ(model.X, 0.0f);
  EXPECT_FLOAT_EQ(model.Y, 375.0f);
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
}

TEST(CoordinateTextTest, APointsElementIsReadAsTheDotReadsIt) {
  struct Case {
    const char* point;
    std::size_t index;
    const char* text;
  };
  // Numbers and strings give their text, even a string that is not a number. A missing element,
  // another JSON type or a point that is not an array gives empty text, which DotModel then treats
  // as unreadable.
  const Case cases[] = {
      {"[625, 375]", 0, "625"},
      {"[625, 375]", 1, "375"},
      {"[12.5, -7.25]", 0, "12.5"},
      {"[12.5, -7.25]", 1, "-7.25"},
      {"[1, 2, 99]", 1, "2"},  // further elements are ignored
      {R"(["40", "abc"])", 0, "40"},
      {R"(["40", "abc"])", 1, "abc"},
      {"[625]", 1, ""},
      {"[]", 0, ""},
      {"[null, true]", 0, ""},
      {"[[1], {}]", 1, ""},
      {"625", 0, ""},
      {R"({"x": 1, "y": 2})", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PuzzleCatalogue::CoordinateText(nlohmann::json::parse(c.point), c.index), c.text)
        << c.point << " [" << c.index << "]";
  }
}

TEST(CoordinateTextTest, EveryNumberOfACatalogueReadsBackAsTheSameCoordinate) {
  testing::TestEngine t;
  for (const char* number : {"0", "625", "1250", "0.1", "333.33", "-5", "1e2", "749.9999", "1.5e-3"}) {
    const nlohmann::json point = nlohmann::json::parse(std::string("[") + number + ", 0]");
    const DotModel model(PuzzleCatalogue::CoordinateText(point, 0), PuzzleCatalogue::CoordinateText(point, 1), 0, "1");
    EXPECT_FLOAT_EQ(model.X, static_cast<float>(std::stod(number))) << number;
    EXPECT_EQ(model.Y, 0.0f) << number;
  }
  // Unreadable points: the dot is placed out of reach.
  for (const char* bad : {"[null, 1]", "[1]", "[true, false]", R"(["one", 2])"}) {
    const nlohmann::json point = nlohmann::json::parse(bad);
    const DotModel model(PuzzleCatalogue::CoordinateText(point, 0), PuzzleCatalogue::CoordinateText(point, 1), 0, "1");
    EXPECT_EQ(model.X, FloatMax) << bad;
    EXPECT_EQ(model.Y, FloatMax) << bad;
  }
  // One error for each of the four bad points, which also proves that the nine numbers before them
  // logged none.
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 4);
}

}  // namespace
}  // namespace dots
