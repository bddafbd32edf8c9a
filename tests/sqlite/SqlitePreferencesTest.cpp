/*
 * Tests the SQLite-backed preferences store on real files in temporary folders, along with
 * OpenPreferences and, for AddToInt, the in-memory store. A typical test writes through one store,
 * closes it, opens the same file again and compares, so a value counts as kept when a later
 * opening finds it. Put and ExpectHolds move values of the three kinds in and out, WriteRealStore
 * makes a populated file, and Warnings, FileNames and DamagedCopies show what an opening or a save
 * left behind. TestEngine captures the log; clearing it after the setup leaves just the messages
 * under test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "FullDisk.h"
#include "OrdinaryUser.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "platform/backend/sqlite/SqlitePreferences.h"
#include "platform/prefs/MemoryPreferences.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

namespace fs = std::filesystem;
using dots::testing::FullDisk;
using dots::testing::RunAsOrdinaryUser;
using dots::testing::TempFolder;
using dots::testing::TestEngine;
using namespace std::chrono_literals;

// A second connection of our own, as another process would hold one.
class RawConnection {
 public:
  explicit RawConnection(const fs::path& file) { sqlite3_open(file.string().c_str(), &_db); }
  ~RawConnection() { sqlite3_close(_db); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  // ASSERT_EQ returns from Exec alone, so a failed statement marks the test as failed while the
  // caller carries on.
  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

 private:
  sqlite3* _db = nullptr;
};

// Copies the warning texts without using them up, so a test can call this again to see whether a
// later step added one.
std::vector<std::string> Warnings(TestEngine& t) {
  std::vector<std::string> lines;
  for (const LogEntry& entry : t.Log().Entries()) {
    if (entry.level == LogLevel::Warning) lines.push_back(entry.text);
  }
  return lines;
}

struct Entry {
  std::string key;
  std::variant<int, float, std::string> value;
};

// A variant holds one kind at a time, so one of the three get_if calls gives a pointer and one
// setter runs.
void Put(Preferences& store, const Entry& entry) {
  if (const int* number = std::get_if<int>(&entry.value)) store.SetInt(entry.key, *number);
  if (const float* real = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *real);
  if (const std::string* text = std::get_if<std::string>(&entry.value)) store.SetString(entry.key, *text);
}

// Reads the entry back as its own kind and checks that the other kinds give
// their defaults.
void ExpectHolds(const Preferences& store, const Entry& entry) {
  SCOPED_TRACE(entry.key);
  // Leaves this helper alone when the key is missing; the calling test goes on to its next entry.
  ASSERT_TRUE(store.HasKey(entry.key));
  // The fallback 7 is not the value of any entry checked here, so a lost int cannot pass by
  // returning its default. Reading the same key as a string must give the caller's default, not a
  // conversion.
  if (const int* number = std::get_if<int>(&entry.value)) {
    EXPECT_EQ(store.GetInt(entry.key, 7), *number);
    EXPECT_EQ(store.GetString(entry.key, "default"), "default");
  }
  if (const float* real = std::get_if<float>(&entry.value)) {
    const float stored = store.GetFloat(entry.key, 7);
    // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct round trip.
    if (std::isnan(*real)) {
      EXPECT_TRUE(std::isnan(stored));
    } else {
      EXPECT_EQ(stored, *real);
    }
    EXPECT_EQ(store.GetInt(entry.key, 7), 7);
  }
  if (const std::string* text = std::get_if<std::string>(&entry.value)) {
    EXPECT_EQ(store.GetString(entry.key, "default"), *text);
    EXPECT_EQ(store.GetFloat(entry.key, 7), 7);
  }
}

TEST(SqlitePreferences, EveryKindSurvivesReopening) {
  TestEngine t;
  TempFolder folder;
  // Neither folder exists yet, so Open has to create both levels.
  const fs::path file = folder / "nested" / "folder" / "preferences.sqlite3";
  using namespace std::string_literals;
  // The s suffix keeps the whole length of a literal: "before\0after"s has 12 bytes, where a C
  // string would end after 6. The key and value made of quotes and SQL would break statements or
  // lose the other entries if they were pasted into the SQL text.
  const std::vector<Entry> entries = {
      {"int.zero", 0},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"float.fraction", 0.1f},
      {"float.negative", -3.25f},
      {"float.tiny", std::numeric_limits<float>::denorm_min()},
      {"float.max", FLT_MAX},
      {"float.infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"text.empty", ""s},
      {"text.words", "Grüße, 世界 🦊"s},
      {"text.nul", "before\0after"s},
      {"text.bytes", "\xff\xfe\x80"s},
      {"text.long", std::string(100000, 'x')},
      {"it's \"quoted\"; DROP TABLE entries; --", "'); DELETE FROM entries; --"s},
      {"ключ ñandú 鍵", 5},
      {"", "empty key"s},
      {"key\0with nul"s, 6},
  };
  {
    auto store = SqlitePreferences::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    for (const Entry& entry : entries) Put(*store, entry);
    for (const Entry& entry : entries) ExpectHolds(*store, entry);  // before any save
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
  }
  // The first store was destroyed at the end of the block, so these values can come from the file
  // alone.
  auto store = SqlitePreferences::Open(file);
  for (const Entry& entry : entries) ExpectHolds(*store, entry);
  EXPECT_FALSE(store->HasKey("key"));  // the NUL in a key is not a terminator
  EXPECT_TRUE(Warnings(t).empty());
}

// Three sessions share one file, and the end of each block closes the store before the next one
// opens. "kind" passes through int and text to the float 1.5, and no trace of an earlier kind may
// remain under the key.
TEST(SqlitePreferences, ChangesAndDeletionsPersistAfterSave) {
  TestEngine t;
  TempFolder folder;
  const fs::path file = folder / "preferences.sqlite3";
  {
    auto store = SqlitePreferences::Open(file);
    store->SetInt("kind", 1);
    store->SetString("kind", "now text");  // replaces the int
    store->SetInt("kept", 2);
    store->SetInt("deleted", 3);
    store->SetInt("set then deleted", 4);
    store->DeleteKey("set then deleted");
    ASSERT_TRUE(store->Save());
    store->SetFloat("kind", 1.5f);  // a saved key changing kind
    store->DeleteKey("deleted");
    // Deleting an absent key must neither fail the next save nor log a warning.
    store->DeleteKey("never there");
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = SqlitePreferences::Open(file);
    ExpectHolds(*store, {"kind", 1.5f});
    ExpectHolds(*store, {"kept", 2});
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_FALSE(store->HasKey("set then deleted"));
    // The clearing and the two sets after it are pending together, so their order counts: a save
    // that cleared last would lose kept = 20 and after clear = 5.
    store->DeleteAll();
    store->SetInt("kept", 20);  // set again after clearing
    store->SetInt("after clear", 5);
    EXPECT_FALSE(store->HasKey("kind"));
    ASSERT_TRUE(store->Save());
  }
  auto store = SqlitePreferences::Open(file);
  EXPECT_FALSE(store->HasKey("kind"));
  ExpectHolds(*store, {"kept", 20});
  ExpectHolds(*store, {"after clear", 5});
  EXPECT_TRUE(Warnings(t).empty());
}

// A save blocked by another connection must lose nothing: the pending changes stay readable, grow
// with later calls, and reach the file with the first save that succeeds.
TEST(SqlitePreferences, FailedSaveKeepsChangesForTheNextSave) {
  TestEngine t;
  TempFolder folder;
  const fs::path file = folder / "preferences.sqlite3";
  auto store = SqlitePreferences::Open(file, 50ms);
  store->SetInt("to delete", 1);
  store->SetInt("clear me", 1);
  ASSERT_TRUE(store->Save());

  auto other = std::make_unique<RawConnection>(file);
  // Holds the write lock until this connection closes, so the saves in between fail with "database
  // is locked".
  other->Exec("BEGIN EXCLUSIVE");
  store->SetInt("volume", 3);
  store->SetString("volume", "loud");
  store->DeleteKey("to delete");
  EXPECT_FALSE(store->Save());
  const std::vector<std::string> warnings = Warnings(t);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("database is locked"), std::string::npos) << warnings[0];
  EXPECT_TRUE(store->HasUnsavedChanges());
  // Reads see the pending value even though the file still lacks it.
  EXPECT_EQ(store->GetString("volume"), "loud");

  store->DeleteAll();  // pending work of another shape while still locked
  store->SetInt("after", 4);
  EXPECT_FALSE(store->Save());
  // Closing the connection rolls back its open transaction and frees the lock. The next Save then
  // carries work gathered across two failed ones: the clearing, after = 4 and late = 5.
  other.reset();
  store->SetInt("late", 5);
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasUnsavedChanges());

  // The first store is still open, but this one has its own connection and shows what was
  // committed, not what the first holds in memory.
  auto reopened = SqlitePreferences::Open(file);
  EXPECT_FALSE(reopened->HasKey("to delete"));
  EXPECT_FALSE(reopened->HasKey("clear me"));
  EXPECT_FALSE(reopened->HasKey("volume"));
  ExpectHolds(*reopened, {"after", 4});
  ExpectHolds(*reopened, {"late", 5});
}

// Replaces the whole content; the parent folder must exist. The stream closes on return, so the
// bytes are on file for the next step.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  // The order of directory_iterator is unspecified, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string RandomBytes(std::size_t count) {
  // The fixed seed gives the same bytes on each run, so a failing case can be repeated. A shorter
  // request is a prefix of a longer one.
  std::mt19937 random(1234);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// A real store file with enough entries to span many pages, closed cleanly.
void WriteRealStore(const fs::path& file) {
  auto store = SqlitePreferences::Open(file);
  // Entry i holds 200 copies of one letter, so entry 7 is all 'h'. The values alone take 60000
  // bytes, which leaves plenty of pages to cut or overwrite.
  for (int i = 0; i < 300; ++i) store->SetString("entry " + std::to_string(i), std::string(200, 'a' + i % 26));
  // Later tests look for x = 1 and "entry 7" to tell whether the stored values were read.
  store->SetInt("x", 1);
  store->Save();
}

// Finds the databases that were moved aside. Their "-wal" and "-shm" companions are left out, so
// that one moved store counts as one copy.
std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> copies;
  for (const auto& item : fs::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    if (name.starts_with("preferences.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      copies.push_back(item.path());
    }
  }
  return copies;
}

// Each case spoils a file in its own way. Open must then move it aside under a "damaged-" name,
// warn once with the old and the new path, and hand out an empty store that persists under the
// original name.
TEST(SqlitePreferences, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and work from the path
    // alone.
    void (*damage)(const fs::path& file);
    const char* reason = "";  // in the warning
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& file) {
         // The 100-byte log beside the database makes logBytes positive below, which turns on the
         // check that the log moves along with it.
         WriteBytes(file, RandomBytes(8192));
         WriteBytes(file.string() + "-wal", RandomBytes(100));
       }},
      {"truncated database",
       [](const fs::path& file) {
         WriteRealStore(file);
         // Half the pages are gone while the header at the start remains, so the file still looks
         // like a database at first glance.
         fs::resize_file(file, fs::file_size(file) / 2);
       }},
      {"overwritten pages",
       [](const fs::path& file) {
         WriteRealStore(file);
         std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
         // Skips the first 4096 bytes, which include the SQLite header, and overwrites the 12288
         // after them.
         io.seekp(4096);
         io << RandomBytes(3 * 4096);
       }},
      {"another program's table",
       [](const fs::path& file) { RawConnection(file).Exec("CREATE TABLE settings(name TEXT, value BLOB)"); }},
      {"another layout at our version",
       [](const fs::path& file) {
         // The version number matches but the columns do not, so comparing versions would not be
         // enough to reject this file.
         RawConnection(file).Exec("CREATE TABLE entries(key TEXT PRIMARY KEY, value TEXT); PRAGMA user_version = 1");
       }},
      {"hostile trigger",
       [](const fs::path& file) {
         // The stored entries are intact here, but the trigger would empty the table after every
         // insert, so later saves would not last.
         WriteRealStore(file);
         RawConnection(file).Exec("CREATE TRIGGER t AFTER INSERT ON entries BEGIN DELETE FROM entries; END");
       }},
      {"future schema version",
       [](const fs::path& file) {
         WriteRealStore(file);
         RawConnection(file).Exec("PRAGMA user_version = 99");
       },
       "its schema version 99 is newer than this game reads"},
      {"negative schema version",
       [](const fs::path& file) {
         WriteRealStore(file);
         RawConnection(file).Exec("PRAGMA user_version = -1");
       },
       "its schema version -1 is not valid"},
      {"directory", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    TempFolder folder;
    const fs::path file = folder / "preferences.sqlite3";
    c.damage(file);
    const fs::path log = file.string() + "-wal";
    // Measured before Open, because the log may be moved by it; 0 stands for no log.
    const std::uintmax_t logBytes = fs::exists(log) ? fs::file_size(log) : 0;
    // The damage step opens stores of its own, so its messages are dropped before counting.
    t.Log().Clear();

    auto store = SqlitePreferences::Open(file);
    const std::vector<fs::path> copies = DamagedCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    const std::vector<std::string> warnings = Warnings(t);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(copies[0].string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    if (logBytes > 0) {
      EXPECT_EQ(fs::file_size(copies[0].string() + "-wal"), logBytes);  // moved along, untouched
    }

    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("x"));
    store->SetInt("x", 2);
    EXPECT_TRUE(store->Save());
    // Closes the store before the file is opened again. The warning count must stay at 1, which
    // shows that the new file was accepted and not moved aside too.
    store.reset();
    EXPECT_EQ(SqlitePreferences::Open(file)->GetInt("x"), 2);
    EXPECT_EQ(Warnings(t).size(), 1u);
  }
}

// The second copy needs a name of its own: if it took the first one's name, a single copy would be
// left and the first damaged file lost.
TEST(SqlitePreferences, DamagedTwiceKeepsBothCopies) {
  TestEngine t;
  TempFolder folder;
  const fs::path file = folder / "preferences.sqlite3";
  for (int i = 0; i < 2; ++i) {
    WriteBytes(file, RandomBytes(5000));
    // Opening alone moves the damaged file; nothing is set or saved. The reset closes the store,
    // so the next round can write to the same path.
    SqlitePreferences::Open(file).reset();
  }
  EXPECT_EQ(DamagedCopies(folder.Path()).size(), 2u);
  EXPECT_EQ(Warnings(t).size(), 2u);
}

TEST(SqlitePreferences, UnusableFolderFallsBackToMemory) {
  TestEngine t;
  TempFolder folder;
  WriteBytes(folder / "not a folder", "x");  // root ignores permissions, so block the folder with a file
  // The parent in this path is a regular file, so the folder can neither be found nor created.
  auto store = SqlitePreferences::Open(folder / "not a folder" / "preferences.sqlite3");
  EXPECT_FALSE(store->IsPersistent());
  ASSERT_EQ(Warnings(t).size(), 1u);
  EXPECT_NE(Warnings(t)[0].find("not a folder"), std::string::npos);

  // The store still works as memory for the session: values read back after failed saves, and Save
  // reports false each time.
  store->SetFloat("speed", 2.5f);
  EXPECT_EQ(store->GetFloat("speed"), 2.5f);
  EXPECT_FALSE(store->Save());
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(Warnings(t).size(), 1u);  // the open's warning said that changes will not be kept
  EXPECT_EQ(store->GetFloat("speed"), 2.5f);
}

// Only damaged content is set aside: a file the game may not write, or not
// even read, stays as it is, and its values are played with when it can be read.
TEST(SqlitePreferences, FileThatCannotBeWrittenOrReadIsLeftAsItIs) {
  struct Case {
    const char* name;
    void (*restrict)(const fs::path& file);
    // Picks the expected reads: x is 1 and "entry 7" exists when the file can be read, otherwise x
    // is 0 and the key is absent.
    bool readable;
    const char* reason;
  };
  const Case cases[] = {
      {"unreadable file", [](const fs::path& file) { fs::permissions(file, fs::perms::none); }, false,
       "Permission denied"},
      {"write-protected file",
       [](const fs::path& file) { fs::permissions(file, fs::perms::owner_read | fs::perms::group_read); }, true,
       "write-protected"},
      {"read-only folder",
       [](const fs::path& file) { fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec); },
       true, "its folder cannot be written: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder / "preferences.sqlite3";
    bool cannotDropRoot = false;
    // The child writes the store itself, so it owns the file and may change its mode. ASSERT
    // failures inside leave the lambda, and the child's exit status carries the outcome to the
    // parent.
    const bool passed = RunAsOrdinaryUser(
        folder.Path(),
        [&] {
          TestEngine t;
          WriteRealStore(file);
          // Taken before the restriction, for the comparison at the end that shows the file was
          // not altered.
          const std::string bytes = ReadBytes(file);
          c.restrict(file);
          t.Log().Clear();

          auto store = SqlitePreferences::Open(file);
          EXPECT_FALSE(store->IsPersistent());
          EXPECT_EQ(store->GetInt("x"), c.readable ? 1 : 0);
          EXPECT_EQ(store->HasKey("entry 7"), c.readable);
          store->SetInt("x", 5);
          EXPECT_FALSE(store->Save());
          // The addition still counts in memory, from 0 to 1, though it cannot reach the file.
          EXPECT_EQ(store->AddToInt("launches", 1), 1);
          EXPECT_EQ(store->GetInt("x"), 5);
          const std::vector<std::string> warnings = Warnings(t);
          ASSERT_EQ(warnings.size(), 1u);
          EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
          EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
          EXPECT_NE(warnings[0].find("will not be kept"), std::string::npos) << warnings[0];
          store.reset();

          // The modes are put back so that the file can be read for the comparison and the folder
          // can be removed afterwards.
          fs::permissions(folder.Path(), fs::perms::owner_all);
          fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
          // A single name means that neither a moved copy nor a "-wal" or "-shm" file was left in
          // the folder.
          EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{file.filename().string()});
          EXPECT_TRUE(ReadBytes(file) == bytes);
        },
        cannotDropRoot);
    // GTEST_SKIP returns from the whole test, so the remaining cases are not tried either.
    if (cannotDropRoot) GTEST_SKIP() << "running as root and cannot become another user, so permissions stop nothing";
    EXPECT_TRUE(passed) << "the child process printed its failures above";
  }
}

// Covers two moments: a disk already full at opening gives a readable store that does not persist,
// and a disk filling up later makes saves fail until there is room.
TEST(SqlitePreferences, FullDiskKeepsTheStoredValuesAndWarnsOnce) {
  TestEngine t;
  TempFolder folder;
  FullDisk disk;
  const fs::path file = folder / "preferences.sqlite3";
  WriteRealStore(file);
  const std::string bytes = ReadBytes(file);

  // Full before the game starts: there is no room for the shared-memory file.
  disk.SetFull(true);
  t.Log().Clear();
  {
    auto store = SqlitePreferences::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("x"), 1);
    EXPECT_TRUE(store->HasKey("entry 7"));
    store->SetInt("x", 2);
    EXPECT_FALSE(store->Save());
    const std::vector<std::string> warnings = Warnings(t);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("will not be kept"), std::string::npos) << warnings[0];
  }
  // The failed opening and save must leave no extra files and not change a byte of the stored one.
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{file.filename().string()});
  EXPECT_TRUE(ReadBytes(file) == bytes);

  // Full while the game runs: saves fail until there is room again, and say so once.
  disk.SetFull(false);
  // Opened while there is room, so this store is persistent and its later failures come from
  // writing.
  auto store = SqlitePreferences::Open(file);
  ASSERT_TRUE(store->IsPersistent());
  t.Log().Clear();
  disk.SetFull(true);
  store->SetString("long", std::string(20000, 'l'));
  EXPECT_FALSE(store->Save());
  store->SetInt("x", 3);
  EXPECT_FALSE(store->Save());
  // The third write to fail, after two saves, yet the result is right and the log still holds one
  // warning. The addition stays pending for the save after space returns.
  EXPECT_EQ(store->AddToInt("launches", 1), 1);
  const std::vector<std::string> warnings = Warnings(t);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("full"), std::string::npos) << warnings[0];
  disk.SetFull(false);
  EXPECT_TRUE(store->Save());
  store.reset();
  auto reopened = SqlitePreferences::Open(file);
  // The one successful save carried everything set while the disk was full: x = 3, launches = 1
  // and the 20000 characters.
  EXPECT_EQ(reopened->GetInt("x"), 3);
  EXPECT_EQ(reopened->GetInt("launches"), 1);
  EXPECT_EQ(reopened->GetString("long").size(), 20000u);
}

// The sum stops at the ends of the range instead of wrapping: INT_MAX - 1 plus 5 gives INT_MAX. A
// value of another kind counts as 0, so the text "12" plus 1 gives 1, not 13.
TEST(SqlitePreferences, AddToIntHoldsAtTheEndsOfTheIntRange) {
  struct Case {
    const char* name;
    std::optional<Entry> stored;
    int delta;
    int expected;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"nothing stored", std::nullopt, 1, 1},
      {"at the top", Entry{"n", INT_MAX}, 1, INT_MAX},
      {"just below the top", Entry{"n", INT_MAX - 1}, 5, INT_MAX},
      {"at the bottom", Entry{"n", INT_MIN}, -1, INT_MIN},
      {"a text", Entry{"n", "12"s}, 1, 1},
      {"a float", Entry{"n", 2.5f}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    TempFolder folder;
    const fs::path file = folder / "preferences.sqlite3";
    MemoryPreferences memory;
    auto store = SqlitePreferences::Open(file);
    // Both stores run the same steps, which holds them to the same results. The casts give the
    // list one element type.
    for (Preferences* preferences : {static_cast<Preferences*>(&memory), static_cast<Preferences*>(store.get())}) {
      if (c.stored) Put(*preferences, *c.stored);
      EXPECT_EQ(preferences->AddToInt("n", c.delta), c.expected);
      EXPECT_EQ(preferences->GetInt("n"), c.expected);
    }
    // No Save was called, so AddToInt itself must have written the sum, and the reopened file has
    // to show it.
    EXPECT_FALSE(store->HasUnsavedChanges());
    store.reset();
    EXPECT_EQ(SqlitePreferences::Open(file)->GetInt("n"), c.expected);
  }
}

// As when several games start at the same moment and each counts its launch.
TEST(SqlitePreferences, AddToIntFromManyProcessesAtOnceLosesNoAddition) {
  // Each child adds 1, so the final count is 20 without a file and 120 from a stored 100. Two
  // processes reading the same old value would leave it lower.
  constexpr int Processes = 20;
  struct Case {
    const char* name;
    std::optional<int> stored;  // none: no file yet
  };
  const Case cases[] = {{"no file yet", std::nullopt}, {"a stored count", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    TempFolder folder;
    const fs::path file = folder / "preferences.sqlite3";
    // The block closes this store before the forks, since a SQLite connection must not be carried
    // into a child process.
    if (c.stored) {
      auto store = SqlitePreferences::Open(file);
      store->SetInt("launches", *c.stored);
      ASSERT_TRUE(store->Save());
    }
    // The pipe is a starting gate: nothing is written to it, and the children's reads end when the
    // last write end closes. That is why each child closes its own copy first; otherwise it would
    // wait for itself forever.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < Processes; ++i) {
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(start[1]);
        char ignored;
        (void)!::read(start[0], &ignored, 1);  // returns when the parent closes its end
        auto store = SqlitePreferences::Open(file);
        // There is no Save, so the exit status shows whether the addition was written at once.
        // Leaving through _exit skips the destructors, so a child does not delete the folder the
        // others are using.
        store->AddToInt("launches", 1);
        ::_exit(store->IsPersistent() && !store->HasUnsavedChanges() ? 0 : 1);
      }
      // A failed fork is not listed, and the count of saved additions then falls short of
      // Processes.
      if (child > 0) children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    int saved = 0;
    for (const pid_t child : children) {
      int status = 0;
      if (::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++saved;
    }
    EXPECT_EQ(saved, Processes);
    EXPECT_EQ(SqlitePreferences::Open(file)->GetInt("launches"), c.stored.value_or(0) + Processes);
  }
}

TEST(OpenPreferences, UsesTheDataFolderOption) {
  TestEngine t;
  TempFolder folder;
  {
    auto store = OpenPreferences((folder / "data").string());
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save());
  }
  // Opens the expected path directly, which proves that the file name was appended to the option
  // and that the missing "data" folder was created.
  EXPECT_EQ(SqlitePreferences::Open(folder / "data" / "preferences.sqlite3")->GetInt("a"), 1);
}

}  // namespace
}  // namespace dots::platform
