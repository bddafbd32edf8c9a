#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "platform/prefs/Preferences.h"

namespace dots::platform {

// Preferences kept in one SQLite file. Everything is read into memory at
// open, so reads never touch the disk; Save writes what changed since the
// last successful Save in one durable transaction (WAL, synchronous=FULL).
// Only a file whose content is damaged is moved aside (the store then starts
// empty). A file that can be read but not written (read-only folder or
// mount, full disk) gives its values and the store stays in memory; one that
// cannot be read at all is left alone and the store starts empty in memory.
// In memory, Save reports false; the open has warned once.
class SqlitePreferences final : public Preferences {
 public:
  // How long a write waits for another connection's write lock. Several
  // games may start at once (tests and CI start many); each write holds the
  // lock for one sync to disk, so twenty of them take a few hundred ms.
  static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};
  // Preferences are small; a file beyond this is treated as damaged rather
  // than read into memory.
  static constexpr std::uintmax_t MaxFileBytes = 64u << 20;
  // Kept in PRAGMA user_version.
  static constexpr int SchemaVersion = 1;

  // Never null, never throws.
  static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file,
                                                 std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override { Put(key, value); }
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
  bool HasKey(std::string_view key) const override { return _entries.find(key) != _entries.end(); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;
  // In the same transaction as the pending changes, against the value in
  // the file at that moment.
  int AddToInt(std::string_view key, int delta) override;

  const std::filesystem::path& File() const { return _file; }
  // False when the store fell back to memory only.
  bool IsPersistent() const { return _connection != nullptr; }
  bool HasUnsavedChanges() const { return _clearAll || !_changed.empty(); }

 private:
  struct Connection;
  struct OpenAttempt;
  enum class Access { ReadWrite, ReadOnly, Immutable };
  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  explicit SqlitePreferences(std::filesystem::path file);
  static OpenAttempt TryOpen(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout, Access access);
  static OpenAttempt ReadEntries(std::unique_ptr<Connection> connection, OpenAttempt attempt);
  // Writes the pending changes, then `alsoWrite` (when set), in one
  // transaction; warns at the first of a run of failures.
  bool Commit(const std::function<bool(Connection&, std::string& error)>& alsoWrite);
  void Put(std::string_view key, Value value);
  void MarkChanged(std::string_view key);
  template <class T>
  const T* Find(std::string_view key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : std::get_if<T>(&it->second);
  }

  std::filesystem::path _file;
  std::unique_ptr<Connection> _connection;  // null: memory only
  Entries _entries;
  std::set<std::string, std::less<>> _changed;  // keys to write or delete at the next Save
  bool _clearAll = false;                       // DeleteAll since the last Save
  bool _saveFailing = false;                    // the last save failed and said so
};

}  // namespace dots::platform
