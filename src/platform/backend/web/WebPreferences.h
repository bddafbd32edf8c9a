#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/MemoryPreferences.h"

namespace dots::platform {

// Preferences kept in the browser's local storage, as one JSON text under
// one key. Everything is read at open; Save writes the whole store at once,
// synchronously, so a value saved before the tab closes is there on the
// next visit. A stored text that is not the store's (damaged, or written by
// something else) is set aside under the key + ".damaged" with a warning,
// and the store starts empty. Storage the page may not use (private modes,
// blocked cookies) or that is full keeps the store in memory: the game plays
// on, one warning says so, and StorageProblem is told once, for the page.
// The entries themselves are kept as MemoryPreferences keeps them.
class WebPreferences final : public MemoryPreferences {
 public:
  static constexpr int FormatVersion = 1;

  // Never null. `storageProblem` hears once, in words for the player, that
  // settings will last only as long as the page.
  static std::unique_ptr<WebPreferences> Open(std::string storageKey,
                                              std::function<void(const std::string&)> storageProblem = {});

  bool Save() override;
  // Adds to the value another tab of the game saved last, when there is one.
  int AddToInt(std::string_view key, int delta) override;

  const std::string& StorageKey() const { return _storageKey; }
  // False once the store fell back to memory (storage blocked or full).
  bool IsPersistent() const { return !_inMemory; }

 private:
  WebPreferences(std::string storageKey, std::function<void(const std::string&)> storageProblem);
  // The entries of a stored text; none when it is not the store's.
  static std::optional<Entries> Parse(const std::string& text);
  std::string Serialize() const;
  void ReportProblem(const std::string& logText, const std::string& playerText);

  std::string _storageKey;
  std::function<void(const std::string&)> _storageProblem;
  bool _inMemory = false;
  bool _problemReported = false;
};

}  // namespace dots::platform
