#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/Preferences.h"

namespace dots::platform {

// Preferences that live only as long as the process: the engine's default,
// and what tests use. A store kept elsewhere (the browser's) derives from it
// for its entries and writes them out in Save.
class MemoryPreferences : public Preferences {
 public:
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
  bool Save() override {
    ++_saves;
    return true;
  }
  int SaveCount() const { return _saves; }

 protected:
  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  Entries& Stored() { return _entries; }
  const Entries& Stored() const { return _entries; }

 private:
  template <class T>
  const T* Find(std::string_view key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : std::get_if<T>(&it->second);
  }

  Entries _entries;
  int _saves = 0;
};

}  // namespace dots::platform
