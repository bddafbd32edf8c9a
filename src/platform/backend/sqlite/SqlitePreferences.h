#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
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
// A damaged file is moved aside and the store starts empty; when no file can
// be used at all, the store keeps working in memory and Save reports false.
class SqlitePreferences final : public Preferences {
 public:
  // How long Save waits for another connection's write lock.
  static constexpr std::chrono::milliseconds DefaultBusyTimeout{250};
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

  const std::filesystem::path& File() const { return _file; }
  // False when the store fell back to memory only.
  bool IsPersistent() const { return _connection != nullptr; }
  bool HasUnsavedChanges() const { return _clearAll || !_changed.empty(); }

 private:
  struct Connection;
  struct OpenAttempt;
  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  explicit SqlitePreferences(std::filesystem::path file);
  static OpenAttempt TryOpen(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout);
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
  bool _warnedMemoryOnly = false;
};

}  // namespace dots::platform
