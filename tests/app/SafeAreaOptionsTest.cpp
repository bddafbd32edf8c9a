/*
 * Tests the options that simulate a screen with covered edges, and the notch sizes computed from
 * the screen size. The insets are given in the order left, top, right, bottom.
 */
#include <gtest/gtest.h>

#include "LaunchOptions.h"

namespace dots::app {
namespace {

TEST(LaunchOptions, ReadsASimulatedSafeArea) {
  struct Case {
    std::vector<std::string> args;
    // Compared just for accepted lines; a rejected case leaves it empty and gives the expected
    // error text instead.
    std::optional<SafeAreaInsets> insets;
    std::string error;  // a part of it; empty: accepted
  };
  // Exactly four whole numbers are accepted: a missing, extra, empty or negative part is refused,
  // and so is one as large as 99999.
  const Case cases[] = {
      {{"--safe-area", "132,0,0,63"}, SafeAreaInsets{132, 0, 0, 63}, ""},
      {{"--safe-area=0,80,0,40"}, SafeAreaInsets{0, 80, 0, 40}, ""},
      {{"--safe-area", "1,2,3"}, std::nullopt, "four whole numbers"},
      {{"--safe-area", "1,2,3,4,5"}, std::nullopt, "four whole numbers"},
      {{"--safe-area", "1,-2,3,4"}, std::nullopt, "four whole numbers"},
      {{"--safe-area", "1,,3,4"}, std::nullopt, "four whole numbers"},
      {{"--safe-area", "1,2,3,99999"}, std::nullopt, "four whole numbers"},
      {{"--safe-area"}, std::nullopt, "needs LEFT,TOP,RIGHT,BOTTOM"},
      {{"--notch=yes"}, std::nullopt, "takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const auto parsed = ParseLaunchOptions(c.args);
    if (c.error.empty()) {
      EXPECT_EQ(parsed.error, "");
      EXPECT_EQ(parsed.options.safeArea, c.insets);
    } else {
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
  }
}

TEST(LaunchOptions, ReadsTheGalleryTheWidgetPageAndTheNotch) {
  const auto parsed = ParseLaunchOptions({"--headless", "--gallery", "shots", "--notch", "--widgets"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.galleryDir, "shots");
  EXPECT_TRUE(parsed.options.notch);
  EXPECT_TRUE(parsed.options.widgets);
  // The gallery needs a folder, so the bare option is an error.
  EXPECT_NE(ParseLaunchOptions({"--gallery"}).error, "");
}

// The notch sits on the left when the screen is wide and on top when it is tall, with a smaller
// strip at the bottom in both. The expected numbers fit 12% and 6% of the shorter side, rounded:
// 1080 gives 129.6 and 64.8, so 130 and 65, and 800 gives 96 and 48.
TEST(LaunchOptions, TheNotchFollowsTheWayTheScreenIsHeld) {
  EXPECT_EQ(NotchInsets(2340, 1080), (SafeAreaInsets{130, 0, 0, 65}));
  EXPECT_EQ(NotchInsets(1080, 2340), (SafeAreaInsets{0, 130, 0, 65}));
  EXPECT_EQ(NotchInsets(1280, 800), (SafeAreaInsets{96, 0, 0, 48}));
}

}  // namespace
}  // namespace dots::app
