/*
 * Checks what the SQLite preference store keeps when its process dies without any cleanup. A child
 * process opens the file, writes and kills itself; the parent waits for it, opens the same file
 * and reads it back. SIGKILL cannot be caught, so no destructor or exit handler gets to write
 * anything late.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/backend/sqlite/SqlitePreferences.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

namespace fs = std::filesystem;

// Runs `work` on the store in a child process that kills itself with SIGKILL
// right after; returns false when the child did not die that way.
bool RunAndKill(const fs::path& file, const std::function<void(SqlitePreferences&)>& work) {
  const pid_t child = fork();
  if (child == 0) {
    // Opened after the fork, because an SQLite connection must not be carried from parent to
    // child.
    auto store = SqlitePreferences::Open(file);
    work(*store);
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  // A failed fork must not reach waitpid, where -1 means any child.
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

using Value = std::variant<int, float, std::string>;

// The fallback always differs from the wanted number, so a missing key cannot pass: for 0 it is 1,
// for 0.25 it is 1.25. Strings need HasKey, as an empty one would equal the fallback.
bool Holds(const SqlitePreferences& store, const std::string& key, const Value& value) {
  if (const int* number = std::get_if<int>(&value)) return store.GetInt(key, *number + 1) == *number;
  if (const float* real = std::get_if<float>(&value)) return store.GetFloat(key, *real + 1) == *real;
  return store.HasKey(key) && store.GetString(key, "") == std::get<std::string>(value);
}

TEST(SqlitePreferencesDurability, SavedValueSurvivesKillRightAfterSave) {
  dots::testing::TestEngine t;
  dots::testing::TempFolder folder;
  const fs::path file = folder / "preferences.sqlite3";
  using namespace std::string_literals;
  // music changes from a number to a string and volume is overwritten, so a newer value must
  // replace the older one even when its type differs.
  const std::pair<std::string, Value> writes[] = {
      {"music", 0}, {"volume", 0.25f}, {"language", "Deutsch"s}, {"music", "off"s}, {"volume", 0.5f}};
  // One file throughout, so earlier values must also survive the later kills.
  std::map<std::string, Value> expected;
  for (const auto& [key, value] : writes) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(RunAndKill(file, [&](SqlitePreferences& store) {
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) store.SetInt(key, v);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) store.SetString(key, v);
          },
          value);
      // An ordinary exit is not a death by SIGKILL, so RunAndKill returns false and a failed save
      // fails the test.
      if (!store.Save()) _exit(2);
    }));
    expected[key] = value;
    // Closed again at the end of each round, so no connection is open in the parent at the next
    // fork.
    auto store = SqlitePreferences::Open(file);
    for (const auto& [k, v] : expected) EXPECT_TRUE(Holds(*store, k, v)) << k;
  }
}

TEST(SqlitePreferencesDurability, UnsavedValueIsLostOnKill) {
  dots::testing::TestEngine t;
  dots::testing::TempFolder folder;
  const fs::path file = folder / "preferences.sqlite3";
  ASSERT_TRUE(RunAndKill(file, [](SqlitePreferences& store) {
    store.SetInt("saved", 1);
    if (!store.Save()) _exit(2);
    // Not saved, so the 1 from before must come back instead of this 2.
    store.SetInt("saved", 2);
    store.SetInt("unsaved", 3);
  }));
  auto store = SqlitePreferences::Open(file);
  EXPECT_EQ(store->GetInt("saved"), 1);
  EXPECT_FALSE(store->HasKey("unsaved"));
}

}  // namespace
}  // namespace dots::platform
