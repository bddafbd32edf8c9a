/*
 * Checks which source decides the path of the preferences file, with a table of cases and a lookup
 * function in place of the real process environment.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/prefs/PreferencesLocation.h"

namespace dots::platform {
namespace {

TEST(PreferencesLocation, FirstSetSourceWins) {
  using Variables = std::map<std::string, std::string, std::less<>>;
  struct Case {
    const char* name;
    std::optional<std::string> option;
    Variables variables;
    const char* file;
  };
  const Variables all = {{"DOTS_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/kid"}};
  // The rows walk down the precedence: option, DOTS_DATA_DIR, XDG_DATA_HOME, HOME, then the
  // current folder. The first two name the data folder itself, while the XDG and HOME paths gain a
  // "dots" folder.
  const Case cases[] = {
      {"option beats everything", "/option", all, "/option/preferences.sqlite3"},
      {"relative option kept as given", "data", all, "data/preferences.sqlite3"},
      {"variable beats XDG", std::nullopt, all, "/env/preferences.sqlite3"},
      {"XDG", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/kid"}}, "/xdg/dots/preferences.sqlite3"},
      {"relative XDG ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/kid"}},
       "/home/kid/.local/share/dots/preferences.sqlite3"},
      {"empty values are unset",
       "",
       {{"DOTS_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/kid"}},
       "/home/kid/.local/share/dots/preferences.sqlite3"},
      {"nothing set", std::nullopt, {}, "./.dots-data/preferences.sqlite3"},
  };
  for (const Case& c : cases) {
    // Gives nullopt for a missing name but an empty string for a variable set to nothing, so both
    // forms of "unset" reach File.
    auto environment = [&](std::string_view name) -> std::optional<std::string> {
      auto it = c.variables.find(name);
      if (it == c.variables.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(PreferencesLocation::File(c.option, environment), std::filesystem::path(c.file)) << c.name;
  }
}

}  // namespace
}  // namespace dots::platform
