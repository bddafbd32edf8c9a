/*
 * Checks which settings folder SettingsFolder picks and what it logs about the choice. The
 * environment and the user database are passed in as functions, so the cases do not depend on the
 * machine that runs them. An empty result means no folder is imposed on OpenPreferences.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "SettingsFolder.h"
#include "support/TestEngine.h"

namespace dots::app {
namespace {

TEST(SettingsFolder, WithoutHomeTheUserDatabaseSaysWhereTheSettingsGo) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::optional<std::string> option;
    // Filled in even where it must be ignored, with a home other than the one in HOME, so a wrong
    // choice would show.
    std::optional<std::string> databaseHome;
    std::optional<std::string> folder;  // what OpenPreferences gets
    const char* said;                   // nullptr: nothing
  };
  // The option wins, and HOME or either data folder variable makes the database unnecessary. An
  // empty HOME counts as not set.
  const Case cases[] = {
      {"HOME is set", {{"HOME", "/home/ann"}}, std::nullopt, "/home/bob", std::nullopt, nullptr},
      {"no HOME", {}, std::nullopt, "/home/bob", "/home/bob/.local/share/dots", "HOME is not set: the settings go to"},
      {"an empty HOME", {{"HOME", ""}}, std::nullopt, "/home/bob", "/home/bob/.local/share/dots", "HOME is not set"},
      {"no HOME, but --data-dir", {}, "/srv/dots", "/home/bob", "/srv/dots", nullptr},
      {"no HOME, but DOTS_DATA_DIR", {{"DOTS_DATA_DIR", "/srv/d"}}, std::nullopt, "/home/bob", std::nullopt, nullptr},
      {"no HOME, but XDG_DATA_HOME", {{"XDG_DATA_HOME", "/x"}}, std::nullopt, "/home/bob", std::nullopt, nullptr},
      {"no HOME anywhere", {}, std::nullopt, std::nullopt, std::nullopt, "names no home folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case starts with an empty log, so messages of an earlier case cannot
    // satisfy or spoil this one.
    testing::TestEngine test;
    // Tells an unset variable (nullopt) from one set to an empty string, which the empty HOME case
    // needs.
    const auto environment = [&](std::string_view name) -> std::optional<std::string> {
      const auto found = c.environment.find(std::string(name));
      if (found == c.environment.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(SettingsFolder(c.option, environment, [&] { return c.databaseHome; }), c.folder);
    if (c.said == nullptr) {
      EXPECT_TRUE(test.Log().Entries().empty());
    } else {
      // Falling back to the database is worth an Info; finding no home there either is a Warning.
      EXPECT_TRUE(test.HasLog(c.databaseHome ? platform::LogLevel::Info : platform::LogLevel::Warning, c.said));
    }
  }
}

}  // namespace
}  // namespace dots::app
