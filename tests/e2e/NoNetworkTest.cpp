// The real game opens no socket: the news fetch asks no server, and nothing
// else goes on the network. Seen by strace where it can trace; else by the
// open files of the running game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace {

using dots::testing::TempFolder;

// Starts `arguments` (the program first) with its output thrown away; its process id, or -1.
pid_t Spawn(const std::vector<std::string>& arguments) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

// The exit status of a finished child, or -1.
int Finish(pid_t child) {
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> Game(const TempFolder& folder, const std::string& frames) {
  return {DOTS_BINARY, "--headless",   "--frames", frames, "--data-dir", (folder / "data").string(),
          "--assets",  DOTS_ASSETS_DIR};
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether strace can trace here (containers may forbid it).
bool StraceWorks() { return Finish(Spawn({"strace", "-o", "/dev/null", "true"})) == 0; }

TEST(NoNetwork, TheGameStartsFetchesItsNewsAndPlaysWithoutOpeningASocket) {
  TempFolder folder;
  if (StraceWorks()) {
    const std::string trace = (folder / "network.trace").string();
    // LeakSanitizer cannot run under a tracer: a sanitized game checks its memory elsewhere.
    std::vector<std::string> command{"strace", "-f", "-e", "trace=network", "-E", "ASAN_OPTIONS=detect_leaks=0",
                                     "-o",     trace};
    for (const std::string& argument : Game(folder, "300")) command.push_back(argument);
    ASSERT_EQ(Finish(Spawn(command)), 0);
    const std::string calls = Read(trace);
    EXPECT_NE(calls.find("+++ exited with 0 +++"), std::string::npos) << "the trace covers the run:\n" << calls;
    for (const char* call : {"socket(", "connect(", "sendto(", "socketpair("}) {
      EXPECT_EQ(calls.find(call), std::string::npos) << call << " in:\n" << calls;
    }
    return;
  }
  // Without strace: the game's open files, looked at while it runs.
  const pid_t child = Spawn(Game(folder, "100000000"));
  ASSERT_GT(child, 0);
  const std::filesystem::path fds = "/proc/" + std::to_string(child) + "/fd";
  int looks = 0;
  std::vector<std::string> sockets;
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
      if (target.starts_with("socket:")) sockets.push_back(target);
    }
    if (!error) ++looks;
  }
  ::kill(child, SIGTERM);
  Finish(child);
  if (looks == 0) GTEST_SKIP() << "neither strace nor /proc/PID/fd can be read here: the check cannot run";
  EXPECT_TRUE(sockets.empty()) << sockets.front();
}

}  // namespace
