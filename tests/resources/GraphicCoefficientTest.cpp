/*
 * Checks how the graphic scale factor is read from a JSON asset and what happens when it cannot
 * be. Each test writes files into a temporary folder that serves as the resource root, asks for
 * the coefficient, then looks at the value and the engine's log. The fallback is 1 throughout, and
 * the log tells a missing file from a faulty one.
 */
#include <gtest/gtest.h>

#include "resources/GraphicCoefficient.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;

class GraphicCoefficientTest : public ::testing::Test {
 protected:
  void SetUp() override { t.engine().GetResources().SetRoot(assets.Path()); }
  // Declared before the engine and so destroyed after it: the folder outlasts the engine that
  // reads from it.
  testing::TempFolder assets;
  testing::TestEngine t;
};

TEST_F(GraphicCoefficientTest, ReadsTheCommaDecimalAfreshEachTime) {
  assets.Write("ScalingRules.json", R"({"scaleCoeff": "2,0"})");
  EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), 2.0f);
  // Overwriting the file and getting 1.5 shows that the earlier 2.0 was not cached.
  assets.Write("ScalingRules.json", R"({"scaleCoeff": "1,5", "other": 3})");
  EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), 1.5f);
  assets.Write("Art/Scaling.json", R"({"scaleCoeff": "3,25"})");
  // Only the part after the last "Resources/" counts, so this long path reads Art/Scaling.json
  // under the root.
  EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient("Project\\Resources\\x/Resources/Art/Scaling.json"), 3.25f);
}

TEST_F(GraphicCoefficientTest, FullStopIsADigitGroupSeparator) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // Full stops are dropped before the comma is read as the decimal point: "1.5" becomes 15 and
  // "1.000,25" becomes 1000.25. Outer spaces are allowed, trailing letters are not.
  for (const Case& c : {Case{"1,5", 1.5f}, Case{"1.5", 15.0f}, Case{"1.000,25", 1000.25f}, Case{" 2 ", 2.0f},
                        Case{"abc", std::nullopt}, Case{"", std::nullopt}, Case{"1,5x", std::nullopt}}) {
    EXPECT_EQ(GraphicCoefficient::ParseCommaDecimal(c.text), c.value) << c.text;
  }
}

TEST_F(GraphicCoefficientTest, WrongPathOrMissingFileGivesOne) {
  EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient("./Assets/ScalingRules.json"), 1.0f);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "GraphicCoefficient.GetCoefficient:Insert correct path for jsonPath."));
  t.Log().Clear();
  EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), 1.0f);  // no ScalingRules file at all
  // An absent file is a normal case and logs nothing, unlike a wrong path.
  EXPECT_EQ(t.Log().Entries().size(), 0u);
}

TEST_F(GraphicCoefficientTest, DamagedFileGivesOneWithAnError) {
  // The value must be a string holding a number above zero, so a bare 2, "0,0" and "-1,5" are all
  // refused.
  for (const char* content : {R"({"scaleCoeff": 2})", R"({"scaleCoeff": "two"})", R"({})", "[1,2", "null",
                              R"({"scaleCoeff": "0"})", R"({"scaleCoeff": "0,0"})", R"({"scaleCoeff": "-1,5"})"}) {
    t.Log().Clear();
    assets.Write("ScalingRules.json", content);
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), 1.0f) << content;
    EXPECT_TRUE(t.HasLog(LogLevel::Error, "\"scaleCoeff\" in ScalingRules is missing or not a number")) << content;
  }
}

TEST_F(GraphicCoefficientTest, AFileNestedTooDeepGivesOneWithOneError) {
  for (std::size_t depth : {65u, 5000u, 200000u}) {
    t.Log().Clear();
    assets.Write("ScalingRules.json",
                 R"({"scaleCoeff": "2,0", "notes": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), 1.0f) << depth;
    // "2,0" itself is readable, yet a file that was cut is refused whole, with one error and no
    // second one about the coefficient.
    EXPECT_EQ(t.Log().Count(LogLevel::Error), 1) << depth;
    EXPECT_TRUE(
        t.HasLog(LogLevel::Error, "in ScalingRules, arrays or objects nested deeper than 64 levels read as null"))
        << depth;
  }
}

}  // namespace
}  // namespace dots
