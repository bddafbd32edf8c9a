// Runs the real `dots` executable as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/OptionsProvider.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace {

struct ProcessResult {
  int status = -1;
  std::string output;  // standard error and standard output together
};

ProcessResult RunDots(const std::string& arguments) {
  // Settings go to a folder of the test's own, never the user's.
  const std::string command = std::string(DOTS_BINARY) + " --data-dir " + ::testing::TempDir() +
                              "dots-e2e-data --assets " + DOTS_ASSETS_DIR + " " + arguments + " 2>&1";
  ProcessResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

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
  for (const char* arguments : {"--bogus", "--frames", "--frames x", "--size 12", "--log /nonexistent/dir/x.log",
                                "--assets /nonexistent/assets", "--headless --audio-log /nonexistent/dir/a.log"}) {
    const ProcessResult run = RunDots(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << arguments << ": " << run.output;
    EXPECT_EQ(run.output.rfind("dots: ", 0), 0u) << run.output;
  }
}

TEST(DotsProcess, HelpListsTheOptions) {
  const ProcessResult run = RunDots("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--headless", "--frames", "--seconds", "--size", "--seed", "--log"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

}  // namespace
