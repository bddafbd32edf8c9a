// Runs the real `dots` executable as a user would.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/OptionsProvider.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "platform/engine/Engine.h"
#include "e2e/DotsRun.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

using ProcessResult = dots::e2e::RunResult;
using dots::e2e::RunCommand;

// `environment`: VARIABLE=value words put before the command.
std::string DotsCommand(const std::string& arguments, const std::string& environment = "") {
  // Settings go to a folder of the test's own, never the user's.
  return (environment.empty() ? "" : "env " + environment + " ") + std::string(DOTS_BINARY) + " --data-dir " +
         ::testing::TempDir() + "dots-e2e-data --assets " + DOTS_ASSETS_DIR + " " + arguments;
}

ProcessResult RunDots(const std::string& arguments, const std::string& environment = "") {
  return RunCommand(DotsCommand(arguments, environment));
}

std::string ReadFile(const std::string& path) { return dots::e2e::ReadText(path); }

TEST(DotsProcess, HeadlessRunOfThePuzzleExitsCleanlyAndLogs) {
  const std::string logFile = ::testing::TempDir() + "dots-e2e.log";
  const ProcessResult run = RunDots("--headless --frames 120 --seed 7 --log " + logFile);
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string text = ReadFile(logFile);
  EXPECT_NE(text.find("Stopped after 120 frames"), std::string::npos) << text;
  EXPECT_EQ(text.find("error:"), std::string::npos) << text;
}

// The log without the lines that name where the settings live or how many there were.
std::string GameLines(const std::string& log) {
  std::stringstream in(log);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.find("Preferences:") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

TEST(DotsProcess, AutoplaySolvesPuzzlesAndTheSameSeedGivesTheSameRun) {
  std::string logs[2];
  for (int run = 0; run < 2; ++run) {
    const std::string logFile = ::testing::TempDir() + "dots-autoplay-" + std::to_string(run) + ".log";
    const std::string shot = ::testing::TempDir() + "dots-autoplay.png";
    std::remove(logFile.c_str());
    const ProcessResult result = RunDots("--headless --autoplay 3 --seed 1 --screenshot " + shot + " --log " + logFile);
    ASSERT_EQ(result.status, 0) << result.output;
    logs[run] = GameLines(ReadFile(logFile));
    EXPECT_FALSE(ReadFile(shot).empty());
  }
  EXPECT_EQ(logs[0], logs[1]);
  std::size_t completed = 0;
  for (std::size_t at = logs[0].find("Autoplay: completed"); at != std::string::npos;
       at = logs[0].find("Autoplay: completed", at + 1)) {
    ++completed;
  }
  EXPECT_EQ(completed, 3u) << logs[0];
  EXPECT_EQ(logs[0].find("error:"), std::string::npos) << logs[0];
}

TEST(DotsProcess, OptionsStoredByAnEarlierRunShapeTheNextOne) {
  const std::string dataDir = ::testing::TempDir() + "dots-e2e-letters";
  std::filesystem::remove_all(dataDir);
  {
    dots::testing::TestEngine t;
    t.engine().SetPreferences(dots::platform::OpenPreferences(dataDir));
    dots::OptionsProvider().SetCaptionMode(dots::OptionsProvider::EnumCaption::UpperCase);
  }
  const std::string audioLog = ::testing::TempDir() + "dots-e2e-letters.audio";
  std::remove(audioLog.c_str());
  const ProcessResult run =
      RunDots("--headless --autoplay 1 --seed 4 --data-dir " + dataDir + " --audio-log " + audioLog);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string sounds = ReadFile(audioLog);
  // The letters' names are spoken, from "a" on, and no number is.
  EXPECT_NE(sounds.find("Sounds/Dots/a\tstart"), std::string::npos) << sounds;
  EXPECT_EQ(sounds.find("Sounds/Dots/n"), std::string::npos) << sounds;
}

TEST(DotsProcess, BadCommandLinesGiveOneLineAndStatusTwo) {
  dots::testing::TempFolder folder;
  const std::string blocker = folder.Write("blocker", "a file, so nothing can be made below it").string();
  const std::string shot = "--headless --frames 2 --screenshot ";
  for (const std::string& arguments : std::vector<std::string>{
           "--bogus", "--frames", "--frames x", "--size 12", "--log /nonexistent/dir/x.log",
           "--assets /nonexistent/assets", "--headless --audio-log /nonexistent/dir/a.log", shot + "end.jpg",
           shot + blocker + "/end.png", "--headless --frames 2 --screenshots " + blocker + "/shots"}) {
    const ProcessResult run = RunDots(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << arguments << ": " << run.output;
    EXPECT_EQ(run.output.rfind("dots: ", 0), 0u) << run.output;
  }
}

// What a QA script reads from a run: its exit status and one clear line.
TEST(DotsProcess, TheExitStatusTellsHowTheRunWent) {
  dots::testing::TempFolder empty;
  dots::testing::TempFolder damaged;
  damaged.Write("dots_1250x750.json", R"([{"category": "animals", "objects": [)");
  dots::testing::TempFolder unfinishable;
  unfinishable.Write("dots_1250x750.json", R"([{"category": "odd", "objects": [
      {"bg": "none", "name": "single", "dots": [[600, 400]]},
      {"bg": "none", "name": "good", "dots": [[300, 300], [900, 300], [600, 600]]}]}])");
  struct Case {
    std::string arguments;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"--headless --frames 5", 0, "Stopped after 5 frames"},
      {"--headless --autoplay 1", 0, "Autoplay: every puzzle finished (1)"},
      {"--headless --frames 100 --assets " + empty.Path().string(), 2, "there is nothing to play"},
      {"--headless --frames 100 --assets " + damaged.Path().string(), 2, "there is nothing to play"},
      {"--headless --autoplay --assets " + empty.Path().string(), 2, "there is nothing to play"},
      {"--headless --autoplay --assets " + unfinishable.Path().string(), 3, "1 of 2 puzzles did not finish"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunDots(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.arguments << ": " << run.output;
  }
}

// Started in the background with its output in a file; returns its process id.
pid_t StartDots(const std::string& arguments, const std::string& environment, const std::string& output) {
  const std::string command = "exec " + DotsCommand(arguments, environment) + " >" + output + " 2>&1";
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
  return pid;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// As closing the window does: the log says so and is complete, the settings
// store is closed (SQLite folds its write-ahead file away only then), and the
// status is 0. Without the handlers the signal ends the process on the spot.
TEST(DotsProcess, SigtermAndSigintStopCleanlyWithAndWithoutAWindow) {
  struct Case {
    const char* mode;
    std::string arguments;
    std::string environment;
    int signal;
  };
  const Case cases[] = {
      {"headless", "--headless", "", SIGTERM},
      {"headless", "--headless", "", SIGINT},
      // A window on SDL's invisible driver, with sound if the machine has any.
      {"window", "--size 320x200", "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy", SIGTERM},
      {"window", "--size 320x200", "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy", SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + (c.signal == SIGTERM ? "SIGTERM" : "SIGINT"));
    dots::testing::TempFolder folder;
    const std::string log = (folder / "dots.log").string();
    const std::string data = (folder / "data").string();
    // No frame limit: only the signal ends it.
    const pid_t pid =
        StartDots(c.arguments + " --log " + log + " --data-dir " + data, c.environment, (folder / "out").string());
    ASSERT_GT(pid, 0);
    // The first frames have run once the first puzzle is shown.
    const bool started = WaitFor([&] {
      return ReadFile(log).find("Task number") != std::string::npos ||
             ReadFile(log).find("Preferences:") != std::string::npos;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, c.signal), 0);
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) kill(pid, SIGKILL), waitpid(pid, &status, 0);
    ASSERT_TRUE(started && ended) << ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << ReadFile(log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(log);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find(c.signal == SIGTERM ? "Stopping: SIGTERM received" : "Stopping: SIGINT received"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Stopped after"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(data + "/preferences.sqlite3"));
    EXPECT_FALSE(std::filesystem::exists(data + "/preferences.sqlite3-wal")) << "the store was not closed";
  }
}

// Without a sound card the sound library would print its own nine lines;
// only our one warning may say so.
TEST(DotsProcess, AWindowWithoutSoundSaysSoInOneLine) {
  const ProcessResult run = RunDots("--size 320x200 --frames 3", "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
  EXPECT_LE(std::count(run.output.begin(), run.output.end(), '\n'), 3) << run.output;
}

// ./play builds in the repository, but the game must run where it was
// called from, or `./play -- --screenshot shot.png` writes into the repository.
// A copy of the script beside stand-ins for its helpers and for the game.
TEST(PlayScript, RunsTheGameInTheCallersFolderWithItsArguments) {
  dots::testing::TempFolder repository;
  std::filesystem::copy_file(std::filesystem::path(DOTS_ASSETS_DIR).parent_path() / "play", repository / "play");
  repository.Write("scripts/common.sh",
                   "ensure_packages() { :; }\nconfigure_and_build() { echo built in \"$PWD\"; }\n");
  repository.Write("build/dots", "#!/bin/sh\necho \"dots in $PWD with $*\"\n");
  std::filesystem::permissions(repository / "build/dots", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  dots::testing::TempFolder caller;
  const ProcessResult result = RunCommand("cd " + caller.Path().string() + " && bash " +
                                          (repository / "play").string() + " -- --headless --screenshot shot.png");
  EXPECT_EQ(result.status, 0) << result.output;
  const std::string repositoryPath = std::filesystem::canonical(repository.Path()).string();
  const std::string callerPath = std::filesystem::canonical(caller.Path()).string();
  EXPECT_NE(result.output.find("built in " + repositoryPath + "\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("dots in " + callerPath + " with --headless --screenshot shot.png"), std::string::npos)
      << result.output;
}

TEST(DotsProcess, HelpListsTheOptions) {
  const ProcessResult run = RunDots("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--headless", "--frames", "--seconds", "--size", "--seed", "--log"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

}  // namespace
