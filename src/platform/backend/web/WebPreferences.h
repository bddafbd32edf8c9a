#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/prefs/Preferences.h"

namespace dots::platform {

// Preferences kept in the browser's local storage, as one JSON text under
// one key. Everything is read at open; Save writes the whole store at once,
// synchronously, so a value saved before the tab closes is there on the
// next visit. A stored text that is not the store's (damaged, or written by
// something else) is set aside under the key + ".damaged" with a warning,
// and the store starts empty. Storage the page may not use (private modes,
// blocked cookies) or that is full keeps the store in memory: the game plays
// on, one warning says so, and StorageProblem is told once, for the page.
class WebPreferences final : public Preferences {
 public:
  static constexpr int FormatVersion = 1;

  // Never null. `storageProblem` hears once, in words for the player, that
  // settings will last only as long as the page.
  static std::unique_ptr<WebPreferences> Open(std::string storageKey,
                                              std::function<void(const std::string&)> storageProblem = {});

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override { _entries[std::string(key)] = value; }
  void SetFloat(std::string_view key, float value) override { _entries[std::string(key)] = value; }
  void SetString(std::string_view key, std::string_view value) override {
    _entries[std::string(key)] = std::string(value);
  }
  bool HasKey(std::string_view key) const override { return _entries.find(key) != _entries.end(); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { _entries.clear(); }
  bool Save() override;
  // Adds to the value another tab of the game saved last, when there is one.
  int AddToInt(std::string_view key, int delta) override;

  const std::string& StorageKey() const { return _storageKey; }
  // False once the store fell back to memory (storage blocked or full).
  bool IsPersistent() const { return !_inMemory; }

 private:
  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  WebPreferences(std::string storageKey, std::function<void(const std::string&)> storageProblem);
  // The entries of a stored text; none when it is not the store's.
  static std::optional<Entries> Parse(const std::string& text);
  std::string Serialize() const;
  void ReportProblem(const std::string& logText, const std::string& playerText);
  template <class T>
  const T* Find(std::string_view key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : std::get_if<T>(&it->second);
  }

  std::string _storageKey;
  std::function<void(const std::string&)> _storageProblem;
  Entries _entries;
  bool _inMemory = false;
  bool _problemReported = false;
};

}  // namespace dots::platform
