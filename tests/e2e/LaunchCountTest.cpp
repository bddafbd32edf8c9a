// The launch counter of the real `dots` executable, started as CI starts it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/backend/sqlite/OpenPreferences.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

using dots::testing::TempFolder;

// Starts the game headless for one frame on `dataDir`; the process id, or -1.
pid_t StartDots(const std::string& dataDir) {
  // fork gives 0 in the child and the child's id in the parent. The child either becomes the game
  // through execl or leaves with 127, so it never goes on into the test's own code.
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);  // twenty logs would bury the test's own output
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    const std::string binary = DOTS_BINARY;
    ::execl(binary.c_str(), binary.c_str(), "--headless", "--frames", "1", "--data-dir", dataDir.c_str(), "--assets",
            DOTS_ASSETS_DIR, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// Waits for the game to end and collects its status, so it can be asked once for each process. The
// check for a positive id comes first: waitpid would take the -1 of a failed fork to mean any
// child.
bool ExitedCleanly(pid_t child) {
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StoreLaunchCount(const std::string& dataDir, int count) {
  dots::testing::TestEngine t;
  auto store = dots::platform::OpenPreferences(dataDir);
  store->SetInt("LaunchCountValue", count);
  store->SetString("LaunchCountType", "Int");
  ASSERT_TRUE(store->Save());
}

int StoredLaunchCount(const std::string& dataDir) {
  dots::testing::TestEngine t;
  // The fallback of -1 tells a missing count from every count these tests expect.
  return dots::platform::OpenPreferences(dataDir)->GetInt("LaunchCountValue", -1);
}

TEST(LaunchCount, GamesStartedAtTheSameMomentEachCountTheirLaunch) {
  constexpr int Games = 20;
  TempFolder folder;
  const std::string dataDir = (folder / "data").string();
  StoreLaunchCount(dataDir, 5);
  std::vector<pid_t> games;
  // All are started before the first is waited for; waiting inside this loop would run them one
  // after another and they would never meet at the store.
  for (int i = 0; i < Games; ++i) games.push_back(StartDots(dataDir));
  int clean = 0;
  // A game that ends before its turn keeps its exit status until waitpid asks for it, so the order
  // of waiting does not matter.
  for (const pid_t game : games) clean += ExitedCleanly(game) ? 1 : 0;
  EXPECT_EQ(clean, Games);
  // 5 stored and 20 launches make 25. Two games that both read the same count and wrote it back
  // plus one would leave less.
  EXPECT_EQ(StoredLaunchCount(dataDir), 5 + Games);
}

TEST(LaunchCount, StaysAtTheLargestCount) {
  TempFolder folder;
  const std::string dataDir = (folder / "data").string();
  // One more than INT_MAX does not fit an int, so this launch must leave the count as it is and
  // still end with status 0.
  StoreLaunchCount(dataDir, INT_MAX);
  EXPECT_TRUE(ExitedCleanly(StartDots(dataDir)));
  EXPECT_EQ(StoredLaunchCount(dataDir), INT_MAX);
}

}  // namespace
