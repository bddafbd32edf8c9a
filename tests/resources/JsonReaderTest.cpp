/*
 * Tests a JSON parser that limits nesting: levels beyond the limit become null and set `cut`,
 * while the rest is kept. Expected values come from parsing a shallow text with the JSON library
 * itself. Very deep inputs also show that parsing does not exhaust the stack.
 */
#include <gtest/gtest.h>

#include <string>

#include "resources/JsonReader.h"

namespace dots {
namespace {

using nlohmann::json;

// `depth` arrays around `inner`.
std::string Arrays(std::size_t depth, const std::string& inner = "") {
  // With depth 2 and inner "1" this gives [[1]].
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// `depth` objects, each the "a" member of the one around it.
std::string Objects(std::size_t depth) {
  std::string text;
  // Each level adds six characters before the value, which a case below uses to find the innermost
  // one.
  for (std::size_t i = 0; i < depth; ++i) text += R"({"a": )";
  text += "1";
  return text + std::string(depth, '}');
}

TEST(JsonReaderTest, NestingUpToTheLimitReadsAsWritten) {
  // Exactly MaxDepth levels still pass uncut; the cut starts one level further in.
  for (const std::string& text : {Arrays(JsonReader::MaxDepth, "1, \"x\""), Objects(JsonReader::MaxDepth),
                                  std::string(R"({"a": [1, {"b": [true, null]}], "c": "d"})")}) {
    const JsonReader::Result result = JsonReader::Parse(text);
    EXPECT_FALSE(result.cut) << text;
    EXPECT_EQ(result.value, json::parse(text)) << text;
  }
}

TEST(JsonReaderTest, DeeperArraysAndObjectsReadAsNullAndTheRestAsWritten) {
  const std::size_t limit = JsonReader::MaxDepth;
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  // In the objects case, `limit * 6` is the position of the innermost 1, which gives way to null.
  // In the siblings and members cases the outer container takes one level, so Arrays(limit) is one
  // too deep and keeps only limit - 1 arrays around the null.
  const Case cases[] = {
      {"one level too deep", Arrays(limit + 1), Arrays(limit, "null")},
      {"200,000 arrays", Arrays(200000, "410, 100"), Arrays(limit, "null")},
      {"objects", Objects(limit + 5), Objects(limit).replace(limit * 6, 1, "null")},
      {"siblings", "[1, " + Arrays(5000) + R"(, "two", [3], )" + Arrays(limit) + "]",
       "[1, " + Arrays(limit - 1, "null") + R"(, "two", [3], )" + Arrays(limit - 1, "null") + "]"},
      {"members", R"({"keep": 1, "deep": )" + Arrays(limit) + R"(, "also": {"x": [2]}})",
       R"({"keep": 1, "deep": )" + Arrays(limit - 1, "null") + R"(, "also": {"x": [2]}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JsonReader::Result result = JsonReader::Parse(c.text);
    EXPECT_TRUE(result.cut);
    EXPECT_EQ(result.value, json::parse(c.expected));
    const json copy = result.value;  // copies and comparisons recurse: they stay shallow
    EXPECT_EQ(copy, result.value);
  }
}

TEST(JsonReaderTest, TextThatIsNotJsonIsDiscarded) {
  // The last two texts go wrong only far below the limit or after it, so skipped levels must still
  // be checked for matching brackets.
  for (const std::string& text :
       {std::string(), std::string("[1,"), std::string("{\"a\" 1}"), Arrays(100000) + "]", std::string(100000, '[')}) {
    EXPECT_TRUE(JsonReader::Parse(text).value.is_discarded()) << text.substr(0, 20);
  }
}

TEST(JsonReaderTest, TheProblemNamesTheLimit) {
  EXPECT_EQ(JsonReader::CutProblem(), "arrays or objects nested deeper than 64 levels read as null");
}

}  // namespace
}  // namespace dots
