/*
 * Covers the kiosk and version switches, and checks the help text and version string against the
 * rules the parser and releases follow. An empty error from ParseLaunchOptions means the command
 * line was accepted.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "LaunchOptions.h"

namespace dots::app {
namespace {

TEST(LaunchOptions, ReadsKioskAndVersion) {
  const auto parsed = ParseLaunchOptions({"--kiosk", "--version"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.kiosk);
  EXPECT_TRUE(parsed.options.version);
  EXPECT_FALSE(parsed.options.fullscreen) << "kiosk brings its own full screen";
  for (const char* flag : {"--kiosk=yes", "--version=2"}) {
    EXPECT_NE(ParseLaunchOptions({flag}).error.find("takes no value"), std::string::npos) << flag;
  }
}

// Whatever --help shows is an option the game takes.
TEST(LaunchOptions, EveryOptionTheHelpListsIsKnown) {
  const std::string usage = LaunchUsage();
  // The name must follow a space or the line's start, and group 2 leaves that space out. The
  // iterator refers to this regex and to usage, so both need to be named variables.
  const std::regex option("(^|\\s)(--[a-z][a-z-]*)");
  std::set<std::string> listed;
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it) {
    listed.insert((*it)[2]);
  }
  // Guards the loop below, which would pass without checking anything if the pattern matched
  // nothing.
  EXPECT_GE(listed.size(), 20u) << usage;
  for (const std::string& name : listed) {
    // An option given alone may well complain about a missing value; just the complaint that it is
    // unknown counts here.
    EXPECT_EQ(ParseLaunchOptions({name}).error.find("unknown option"), std::string::npos) << name;
  }
}

TEST(LaunchOptions, TheVersionIsAReleaseNumber) {
  EXPECT_TRUE(std::regex_match(std::string(GameVersion()), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << GameVersion();
}

}  // namespace
}  // namespace dots::app
