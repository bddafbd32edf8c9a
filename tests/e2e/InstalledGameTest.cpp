// Installs this build as a parent or a school would, into folders of the
// test's own, and runs the installed game from elsewhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WindowSettings.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// A prefix with a space, as on a machine whose games go to "/opt/dots game".
const fs::path Prefix = "/opt/dots game";

struct ProcessResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// What to run: no shell between, so that paths with spaces stay whole.
struct Command {
  std::vector<std::string> arguments{};
  std::map<std::string, std::optional<std::string>> environment{};  // changes: a value, or unset
  fs::path folder = ".";
  bool asNobody = false;  // through setpriv, as the user nobody (root only)
};

std::string ProcessPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

// The program as the shell would find it in `path`.
std::optional<std::string> Found(const std::string& program, const std::string& path = ProcessPath()) {
  if (program.find('/') != std::string::npos) return program;
  std::stringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

ProcessResult Execute(const Command& command) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : command.environment) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::vector<std::string> words;
  if (command.asNobody) words = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  words.insert(words.end(), command.arguments.begin(), command.arguments.end());
  std::vector<std::string> settings;
  for (const auto& [name, value] : variables) settings.push_back(name + "=" + value);
  std::vector<char*> argv, envp;
  for (std::string& word : words) argv.push_back(word.data());
  for (std::string& setting : settings) envp.push_back(setting.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  ProcessResult result;
  int pipeEnds[2];
  // Only the copies on 1 and 2 reach the child.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, command.folder.c_str());
  const std::optional<std::string> program = Found(words[0], variables.count("PATH") ? variables["PATH"] : "");
  pid_t pid = -1;
  const int spawned =
      program ? posix_spawn(&pid, program->c_str(), &actions, nullptr, argv.data(), envp.data()) : ENOENT;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    result.output = "could not start " + words[0];
    return result;
  }
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes away (or gives back) the owner's, group's and others' right to write below `root`.
void SetWritable(const fs::path& root, bool writable) {
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto options = writable ? fs::perm_options::add : fs::perm_options::remove;
  for (const auto& entry : fs::recursive_directory_iterator(root)) fs::permissions(entry.path(), write, options);
  fs::permissions(root, write, options);
}

// Every file below `root`, as paths relative to it.
std::set<std::string> FilesBelow(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// What an install holds below its prefix, and nothing else.
std::set<std::string> ExpectedFiles() {
  const std::string id = DOTS_APP_ID;
  std::set<std::string> files = {"bin/dots", "share/dots/VERSION", "share/applications/" + id + ".desktop",
                                 "share/metainfo/" + id + ".metainfo.xml",
                                 "share/icons/hicolor/scalable/apps/" + id + ".svg"};
  for (const char* size : {"48x48", "128x128", "256x256", "512x512"}) {
    files.insert("share/icons/hicolor/" + std::string(size) + "/apps/" + id + ".png");
  }
  for (const std::string& resource : FilesBelow(DOTS_ASSETS_DIR)) files.insert("share/dots/" + resource);
  return files;
}

// Each test installs the build once, into a folder of its own: the tests run
// as processes of their own, side by side.
class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(_stage.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const ProcessResult install = Execute({{DOTS_CMAKE, "--install", DOTS_BUILD_DIR, "--prefix", Prefix.string()},
                                           {{"DESTDIR", _stage.Path().string()}}});
    ASSERT_EQ(install.status, 0) << install.output;
    _root = _stage.Path() / Prefix.relative_path();
    ASSERT_TRUE(fs::is_regular_file(_root / "bin/dots")) << install.output;
  }

  // The installed game started by its name, from an empty folder, with the
  // resources nobody points it to.
  Command Game(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "dots");
    return Command{arguments,
                   {{"PATH", (_root / "bin").string() + ":" + ProcessPath()},
                    {"DOTS_ASSETS", std::nullopt},
                    {"DOTS_DATA_DIR", std::nullopt},
                    {"XDG_DATA_HOME", std::nullopt}},
                   _elsewhere.Path()};
  }
  std::string DataDir() const { return (_data.Path() / "settings").string(); }

  dots::testing::TempFolder _stage;
  dots::testing::TempFolder _elsewhere;
  dots::testing::TempFolder _data;
  fs::path _root;
};

TEST_F(InstalledGame, HoldsTheGameItsResourcesDesktopEntryIconsAndAppStreamFileOnly) {
  EXPECT_EQ(FilesBelow(_root), ExpectedFiles());
  EXPECT_EQ(ReadFile(_root / "share/dots/VERSION"), std::string(DOTS_VERSION) + "\n");
  const std::string entry = ReadFile(_root / "share/applications" / (std::string(DOTS_APP_ID) + ".desktop"));
  // The prefix's space is quoted, as the desktop entry's rules want.
  EXPECT_NE(entry.find("\nExec=\"/opt/dots game/bin/dots\"\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nExec=\"/opt/dots game/bin/dots\" --kiosk\n"), std::string::npos) << entry;
}

TEST_F(InstalledGame, StartsFromAnyFolderWithItsOwnResources) {
  const ProcessResult version = Execute(Game({"--version"}));
  EXPECT_EQ(version.status, 0) << version.output;
  EXPECT_EQ(version.output, "dots " + std::string(DOTS_VERSION) + "\n");

  const ProcessResult run = Execute(Game({"--headless", "--autoplay", "1", "--seed", "1", "--data-dir", DataDir()}));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Autoplay: every puzzle finished (1)"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("warning:"), std::string::npos) << run.output;

  // Through a link in another folder, as a launcher or /usr/local/bin might have it.
  const dots::testing::TempFolder links;
  fs::create_symlink(_root / "bin/dots", links / "dots");
  Command linked = Game({"--headless", "--autoplay", "1", "--data-dir", DataDir()});
  linked.arguments[0] = (links / "dots").string();
  const ProcessResult throughLink = Execute(linked);
  EXPECT_EQ(throughLink.status, 0) << throughLink.output;
  EXPECT_NE(throughLink.output.find("every puzzle finished"), std::string::npos) << throughLink.output;
}

TEST_F(InstalledGame, TheDesktopEntryAndTheAppStreamFilePassTheirValidators) {
  const std::string id = DOTS_APP_ID;
  struct Validator {
    const char* program;
    std::vector<std::string> arguments;
    fs::path file;
  };
  const Validator validators[] = {
      {"desktop-file-validate", {}, _root / "share/applications" / (id + ".desktop")},
      {"appstreamcli", {"validate", "--no-net"}, _root / "share/metainfo" / (id + ".metainfo.xml")},
  };
  std::string missing;
  for (const Validator& validator : validators) {
    if (!Found(validator.program)) {
      missing += std::string(missing.empty() ? "" : " and ") + validator.program;
      continue;
    }
    Command command{{validator.program}};
    command.arguments.insert(command.arguments.end(), validator.arguments.begin(), validator.arguments.end());
    command.arguments.push_back(validator.file.string());
    const ProcessResult checked = Execute(command);
    EXPECT_EQ(checked.status, 0) << validator.program << ": " << checked.output;
    // Hints pass; the two main categories (Education and Game) are meant.
    EXPECT_EQ(checked.output.find("error:"), std::string::npos) << checked.output;
    EXPECT_EQ(checked.output.find("warning:"), std::string::npos) << checked.output;
  }
  if (!missing.empty()) GTEST_SKIP() << missing << " not installed (Debian: desktop-file-utils, appstream)";
}

// What a school installs: the .deb, with the libraries it needs named, the
// same files below /usr, and a game that runs from where dpkg puts it.
TEST_F(InstalledGame, TheDebianPackageHoldsTheSameFilesAndNamesItsLibraries) {
  if (!Found("dpkg-deb")) GTEST_SKIP() << "dpkg-deb not installed: no Debian package to look into";
  const dots::testing::TempFolder packages;
  const ProcessResult packed = Execute({{DOTS_CPACK, "--config", std::string(DOTS_BUILD_DIR) + "/CPackConfig.cmake",
                                         "-G", "DEB", "-B", packages.Path().string()}});
  ASSERT_EQ(packed.status, 0) << packed.output;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(packages.Path())) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_EQ(deb.filename().string().rfind("dots_" + std::string(DOTS_VERSION) + "_", 0), 0u) << packed.output;

  const ProcessResult listing = Execute({{"dpkg-deb", "--contents", deb.string()}});
  ASSERT_EQ(listing.status, 0) << listing.output;
  std::set<std::string> listed;
  std::stringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    const auto name = line.find("./usr/");
    if (name != std::string::npos && line.back() != '/') listed.insert(line.substr(name + 6));
  }
  EXPECT_EQ(listed, ExpectedFiles());

  const ProcessResult depends = Execute({{"dpkg-deb", "--field", deb.string(), "Depends"}});
  for (const char* library : {"libsdl2-2.0-0", "libsqlite3-0"}) {
    EXPECT_NE(depends.output.find(library), std::string::npos) << depends.output;
  }

  const dots::testing::TempFolder unpacked;
  ASSERT_EQ(Execute({{"dpkg-deb", "--extract", deb.string(), unpacked.Path().string()}}).status, 0);
  const std::string entry = ReadFile(unpacked / "usr/share/applications" / (std::string(DOTS_APP_ID) + ".desktop"));
  EXPECT_NE(entry.find("\nExec=/usr/bin/dots\n"), std::string::npos) << entry;
  Command run{{(unpacked / "usr/bin/dots").string(), "--headless", "--autoplay", "1", "--data-dir", DataDir()},
              {{"DOTS_ASSETS", std::nullopt}},
              _elsewhere.Path()};
  const ProcessResult played = Execute(run);
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_NE(played.output.find("every puzzle finished"), std::string::npos) << played.output;
}

// A damaged install or an odd home: one clear line, and the game plays.
TEST_F(InstalledGame, BadInstallsAndHomesAreSaidAndTheGameStartsAnyway) {
  // Resources left by another version, missing a picture this one draws.
  const dots::testing::TempFolder older;
  fs::copy(_root, older.Path(), fs::copy_options::recursive);
  { std::ofstream(older / "share/dots/VERSION") << "0.0.1\n"; }
  fs::remove(older / "share/dots/UI/Game.png");
  // A read-only install: nothing is written there (root writes anyway, so
  // only other users see a difference).
  SetWritable(_root / "share/dots", false);

  struct Case {
    const char* name;
    Command command;
    std::vector<std::string> said;
  };
  const auto game = [&](std::vector<std::string> arguments, std::map<std::string, std::optional<std::string>> more) {
    Command command = Game(std::move(arguments));
    command.environment.merge(more);
    return command;
  };
  Command older_game = game({"--headless", "--autoplay", "1", "--data-dir", DataDir()}, {});
  older_game.arguments[0] = (older / "bin/dots").string();
  std::vector<Case> cases = {
      {"resources of another version",
       older_game,
       {"installed with version 0.0.1 of the game, this is version " + std::string(DOTS_VERSION),
        "there is no picture at \"UI/Game\""}},
      {"a read-only install", game({"--headless", "--autoplay", "1", "--data-dir", DataDir()}, {}), {}},
      {"a home where nothing can be made",
       game({"--headless", "--autoplay", "1"}, {{"HOME", "/proc/dots-no-home"}}),
       {"could not create the folder /proc/dots-no-home/.local/share/dots", "settings will not be kept"}},
  };
  // Without HOME the user database's home is used: the user nobody's, where
  // nothing can be made either, so no one's settings are touched.
  const bool canBeNobody = geteuid() == 0 && Found("setpriv");
  if (canBeNobody) {
    Command homeless = game({"--headless", "--autoplay", "1"}, {{"HOME", std::nullopt}});
    homeless.asNobody = true;
    cases.push_back({"no HOME", homeless, {"HOME is not set: the settings go to /nonexistent/.local/share/dots"}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult run = Execute(c.command);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Autoplay: every puzzle finished (1)"), std::string::npos) << run.output;
    for (const std::string& line : c.said) EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
  }
  SetWritable(_root / "share/dots", true);
  if (!canBeNobody) std::cout << "[   NOTE   ] no HOME is not tried: only root can start the game as another user\n";
}

// The width and height a PNG's header gives.
std::pair<int, int> PictureSize(const fs::path& png) {
  const std::string bytes = ReadFile(png);
  if (bytes.size() < 24) return {0, 0};
  const auto number = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {number(16), number(20)};
}

// A window on SDL's invisible driver, whose display is bigger than the asked
// size: the last frame's size tells whether the window was in full screen.
TEST(GameWindow, RemembersFullScreenBetweenRunsAndKioskModeIsAlwaysFullScreen) {
  struct Case {
    const char* name;
    std::optional<bool> stored;  // as F11 in an earlier run left it
    std::vector<std::string> options;
    bool fullScreen;
  };
  const Case cases[] = {
      {"a first run", std::nullopt, {}, false},
      {"after full screen was switched on", true, {}, true},
      {"after it was switched off again", false, {}, false},
      {"kiosk mode", false, {"--kiosk"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const dots::testing::TempFolder folder;
    const std::string data = (folder / "data").string();
    if (c.stored) {
      dots::testing::TestEngine test;
      test.engine().SetPreferences(dots::platform::OpenPreferences(data));
      dots::app::WindowSettings().SetFullScreen(*c.stored);
    }
    const fs::path shot = folder / "last.png";
    Command run{{DOTS_BINARY, "--size", "320x200", "--frames", "3", "--data-dir", data, "--assets", DOTS_ASSETS_DIR,
                 "--screenshot", shot.string()},
                {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"}}};
    run.arguments.insert(run.arguments.end(), c.options.begin(), c.options.end());
    const ProcessResult result = Execute(run);
    ASSERT_EQ(result.status, 0) << result.output;
    const auto [width, height] = PictureSize(shot);
    if (c.fullScreen) {
      EXPECT_GT(width, 320) << result.output;
      EXPECT_GT(height, 200) << result.output;
    } else {
      EXPECT_EQ(width, 320) << result.output;
      EXPECT_EQ(height, 200) << result.output;
    }
  }
}

}  // namespace
