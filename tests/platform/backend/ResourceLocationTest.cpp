/*
 * Checks how the game finds its assets, its window icon and a version mismatch, starting from the
 * path of its executable. The lookups receive the environment and the file system as functions, so
 * most cases run on made-up paths held in maps and sets and touch no disk. The version check uses
 * a real temporary folder, and the last test asks the running process for its own path.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/backend/posix/ProcessPaths.h"
#include "platform/system/ResourceLocation.h"
#include "support/TempFolder.h"

namespace dots::platform {
namespace {

using std::filesystem::path;

TEST(ResourceLocation, TheResourcesAreFoundFromTheExecutablesPlaceUnlessSaidOtherwise) {
  struct Case {
    const char* name;
    std::string option;
    std::map<std::string, std::string> environment;
    std::optional<path> executable;
    std::set<path> folders;  // what exists
    path expected;
  };
  const std::set<path> installed = {"/opt/my games/share/dots"};
  const std::set<path> sourceTree = {"/src/dots/assets"};
  // The cases go down the order of precedence: option, environment variable, installed folder,
  // source tree, working folder. Several have more than one candidate present, so a change in that
  // order fails by name.
  const Case cases[] = {
      {"--assets wins", "art", {{"DOTS_ASSETS", "/env"}}, "/opt/my games/bin/dots", installed, "art"},
      {"then $DOTS_ASSETS", "", {{"DOTS_ASSETS", "/env"}}, "/opt/my games/bin/dots", installed, "/env"},
      {"an empty $DOTS_ASSETS is unset",
       "",
       {{"DOTS_ASSETS", ""}},
       "/opt/my games/bin/dots",
       installed,
       "/opt/my games/share/dots"},
      {"installed: PREFIX/share/dots beside PREFIX/bin",
       "",
       {},
       "/opt/my games/bin/dots",
       installed,
       "/opt/my games/share/dots"},
      {"installed wins over a stray assets folder",
       "",
       {},
       "/usr/bin/dots",
       {"/usr/share/dots", "/usr/assets"},
       "/usr/share/dots"},
      {"built in the source tree", "", {}, "/src/dots/build/dots", sourceTree, "/src/dots/assets"},
      {"neither: the working folder's", "", {}, "/tmp/dots", {}, "assets"},
      {"no executable known", "", {}, std::nullopt, installed, "assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A missing variable gives nullopt while an empty one gives an empty string. The code under
    // test thus sees the difference and has to treat both as unset.
    const auto environment = [&](std::string_view name) -> std::optional<std::string> {
      const auto found = c.environment.find(std::string(name));
      if (found == c.environment.end()) return std::nullopt;
      return found->second;
    };
    // Only folders listed in the case exist. A lookup that guesses any other path finds nothing
    // and moves on.
    const auto isFolder = [&](const path& folder) { return c.folders.contains(folder); };
    EXPECT_EQ(ResourceLocation::AssetsFolder(c.option, c.executable, environment, isFolder), c.expected);
  }
}

TEST(ResourceLocation, TheWindowIconIsTheInstalledThemeIconOrTheSourceTreesOne) {
  const std::string id = "org.example.game";
  struct Case {
    std::optional<path> executable;
    std::set<path> files;
    std::optional<path> expected;
  };
  const path installed = "/usr/share/icons/hicolor/256x256/apps/org.example.game.png";
  const path sourceTree = "/src/dots/packaging/icons/256x256/apps/org.example.game.png";
  // Each place counts only relative to the executable. A source tree icon does not help a program
  // in /usr/bin, and with no known executable there is no icon even though the installed file
  // exists.
  const Case cases[] = {
      {"/usr/bin/dots", {installed}, installed},
      {"/src/dots/build/dots", {sourceTree}, sourceTree},
      {"/usr/bin/dots", {sourceTree}, std::nullopt},
      {std::nullopt, {installed}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto isFile = [&](const path& file) { return c.files.contains(file); };
    EXPECT_EQ(ResourceLocation::IconFile(id, c.executable, isFile), c.expected)
        << c.executable.value_or("(none)").string();
  }
}

TEST(ResourceLocation, ResourcesInstalledForAnotherVersionAreNamed) {
  struct Case {
    const char* stamp;  // nullptr: no VERSION file (a source tree)
    bool named;
  };
  // White space around the stamp is ignored, including a Windows line ending. A stamp with nothing
  // else in it counts as no stamp, so it is not reported.
  for (const Case& c : {Case{nullptr, false}, Case{"1.2.0\n", false}, Case{" 1.2.0 \r\n", false}, Case{"1.1.9\n", true},
                        Case{"\n", false}}) {
    const dots::testing::TempFolder resources;
    if (c.stamp != nullptr) resources.Write("VERSION", c.stamp);
    const auto note = ResourceLocation::VersionMismatch(resources.Path(), "1.2.0");
    EXPECT_EQ(note.has_value(), c.named) << (c.stamp ? c.stamp : "(none)");
    if (note) {
      // Only the 1.1.9 case produces a note, so its text can be compared literally. It has to give
      // both versions and the folder concerned.
      EXPECT_NE(note->find("version 1.1.9 of the game, this is version 1.2.0"), std::string::npos) << *note;
      EXPECT_NE(note->find(resources.Path().string()), std::string::npos) << *note;
    }
  }
}

// The link is resolved: the place of the file itself, not of the name it was started by.
TEST(ProcessPaths, TheExecutableIsTheRunningFileItself) {
  const auto executable = ProcessPaths::Executable();
  ASSERT_TRUE(executable.has_value());
  EXPECT_TRUE(executable->is_absolute());
  // This is the file name of the test program itself, so renaming that program means changing it
  // here too.
  EXPECT_EQ(executable->filename(), "platform_backend_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(*executable));
}

}  // namespace
}  // namespace dots::platform
