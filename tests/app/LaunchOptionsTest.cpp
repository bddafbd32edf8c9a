/*
 * Feeds whole command lines to ParseLaunchOptions and checks the options it fills in or the error
 * it returns. Good lines must leave the error empty; bad ones must give a single line that
 * contains the expected text. The tables mix the two spellings, a value as the next argument and a
 * value after an equals sign, since both must work.
 */
#include <gtest/gtest.h>

#include "LaunchOptions.h"

namespace dots::app {
namespace {

TEST(LaunchOptions, ReadsEveryOption) {
  const auto parsed = ParseLaunchOptions(
      {"--headless",  "--frames",  "120",          "--seconds=2.5", "--size",        "800x600", "--seed",
       "42",          "--log",     "run.log",      "--fullscreen",  "--data-dir",    "/tmp/d",  "--assets=art",
       "--audio-log", "audio.log", "--screenshot", "end.png",       "--screenshots", "shots",   "--every",
       "30",          "--renderer", "software", "--no-splash"});
  // Stops here on an error, because the fields below would mean nothing then.
  ASSERT_EQ(parsed.error, "");
  const LaunchOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.logFile, "run.log");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "art");
  EXPECT_EQ(o.audioLog, "audio.log");
  EXPECT_EQ(o.screenshot, "end.png");
  EXPECT_EQ(o.screenshotsDir, "shots");
  EXPECT_EQ(o.every, 30);
  EXPECT_EQ(o.renderer, "software");
  EXPECT_FALSE(o.splash);
}

TEST(LaunchOptions, ReadsTheStartPuzzleAndTheOptionalAutoplayCount) {
  struct Case {
    std::vector<std::string> args;
    std::string category, name;
    // -1 means the option was not given, 0 that it was given without a count, and a positive
    // number is the count.
    int autoplay;
    bool headless;
  };
  // A puzzle is split at the slash, so sea/fish becomes category sea and name fish, and a category
  // alone leaves the name empty. After --autoplay the next argument is taken as the count if it is
  // one; --headless is not, and must still be read as an option of its own.
  const Case cases[] = {
      {{}, "", "", -1, false},
      {{"--puzzle", "animals"}, "animals", "", -1, false},
      {{"--puzzle=sea/fish", "--autoplay"}, "sea", "fish", 0, false},
      {{"--autoplay", "3", "--headless"}, "", "", 3, true},
      {{"--autoplay", "--headless"}, "", "", 0, true},  // the count is optional
      {{"--autoplay=2"}, "", "", 2, false},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseLaunchOptions(c.args);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.puzzleCategory, c.category);
    EXPECT_EQ(parsed.options.puzzleName, c.name);
    EXPECT_EQ(parsed.options.autoplay, c.autoplay);
    EXPECT_EQ(parsed.options.headless, c.headless);
  }
}

TEST(LaunchOptions, RejectsBadCommandLinesWithOneClearLine) {
  struct Case {
    std::vector<std::string> args;
    // A part of the expected message, not the whole of it.
    const char* error;
  };
  // An empty value counts as a missing one, both as a separate argument and after the equals sign.
  // Well-formed numbers can be refused too: 10x10 as a size, and 0 for --autoplay, although
  // leaving the count out is what yields 0. In --autoplay -2 the -2 is judged as a bad count, not
  // as the next option. For --screenshot the end of the name decides, so .png.bmp fails.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"extra"}, "unknown option 'extra'"},
      {{"--frames"}, "option --frames needs a number of frames"},
      {{"--frames", "ten"}, "not 'ten'"},
      {{"--frames", "-3"}, "not '-3'"},
      {{"--seconds", "nan"}, "not 'nan'"},
      {{"--size", "100"}, "not '100'"},
      {{"--size", "10x10"}, "not '10x10'"},
      {{"--size", "800x600x2"}, "not '800x600x2'"},
      {{"--seed", "-1"}, "not '-1'"},
      {{"--log", ""}, "option --log needs a file name"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--data-dir"}, "option --data-dir needs a folder"},
      {{"--assets="}, "option --assets needs a folder"},
      {{"--every", "0"}, "not '0'"},
      {{"--puzzle"}, "option --puzzle needs CATEGORY or CATEGORY/NAME"},
      {{"--puzzle", "/cat"}, "option --puzzle needs CATEGORY or CATEGORY/NAME"},
      {{"--autoplay=0"}, "not '0'"},
      {{"--autoplay", "-2"}, "not '-2'"},
      // Only PNG is written, so another name would get PNG bytes under a false name.
      {{"--screenshot", "end.jpg"}, "must end in .png, not 'end.jpg'"},
      {{"--screenshot=end"}, "must end in .png, not 'end'"},
      {{"--screenshot", ".png.bmp"}, "must end in .png"},
      {{"--renderer"}, "option --renderer needs auto, gl or software"},
      {{"--no-splash=1"}, "option --no-splash takes no value"},
      {{"--renderer", "vulkan"}, "not 'vulkan'"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseLaunchOptions(c.args);
    // The failure message names the first argument, so a case needs at least one.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.args.front() << " gave: " << parsed.error;
    // A line break would spoil the promise of one line per error.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace dots::app
