/*
 * Moves settings between the entries held in memory and the browser's local storage, through small
 * JavaScript bridges that catch the browser's exceptions. Open reads and parses the stored text
 * once, and Save turns all entries into JSON and writes them again as a whole. AddToInt goes back
 * to storage in between, for the one key it changes. _inMemory follows the outcome of the latest
 * open or save, while _problemReported stays set once a problem has been told.
 */
#include "platform/backend/web/WebPreferences.h"

#include <emscripten.h>

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace dots::platform {

namespace {

// What reading gives (the numbers are the page's).
enum ReadStatus { Found = 0, Missing = 1, Unusable = 2 };
// What writing gives.
enum WriteStatus { Written = 0, Full = 1, Refused = 2 };

// The text under `key` (malloc'd), or null with `status` Missing or Unusable.
EM_JS(char*, dots_storage_read, (const char* key, int* status), {
  var text;
  try {
    // Merely touching localStorage can throw when the page is denied storage, so the access itself
    // sits inside the try.
    text = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    // HEAP32 is indexed in 4-byte ints while `status` is a byte address, hence the shift: address
    // 1024 is element 256.
    HEAP32[status >> 2] = 2;
    return 0;
  }
  if (text === null) {
    HEAP32[status >> 2] = 1;
    return 0;
  }
  HEAP32[status >> 2] = 0;
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

// Written, Full (the quota is used up) or Refused.
EM_JS(int, dots_storage_write, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 0;
  } catch (e) {
    // Browsers differ in how they name the quota error, so either name or the legacy DOMException
    // code 22 counts as full; `e &&` covers a thrown null.
    var full = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22);
    return full ? 1 : 2;
  }
});

// A failed removal is ignored: the old text then stays under its key and the next open meets it
// again.
EM_JS(void, dots_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

struct StoredText {
  int status = Unusable;
  std::string text;
};

// Owns the buffer that the bridge allocated: the text is copied into the string and the buffer
// freed here, so callers have nothing to release.
StoredText ReadStorage(const std::string& key) {
  StoredText stored;
  char* text = dots_storage_read(key.c_str(), &stored.status);
  if (text != nullptr) {
    stored.text = text;
    std::free(text);
  }
  return stored;
}

}  // namespace

WebPreferences::WebPreferences(std::string storageKey, std::function<void(const std::string&)> storageProblem)
    : _storageKey(std::move(storageKey)), _storageProblem(std::move(storageProblem)) {}

std::unique_ptr<WebPreferences> WebPreferences::Open(std::string storageKey,
                                                     std::function<void(const std::string&)> storageProblem) {
  std::unique_ptr<WebPreferences> store(new WebPreferences(std::move(storageKey), std::move(storageProblem)));
  // The key is read from the store because the parameter was moved from on the line before.
  const StoredText stored = ReadStorage(store->_storageKey);
  if (stored.status == Unusable) {
    store->_inMemory = true;
    store->ReportProblem("The browser does not let the game use its storage; settings are kept in memory only",
                         "This browser keeps no settings for the game: they last until the page closes.");
    return store;
  }
  // Nothing stored yet, as on a first visit, is no problem: the store starts empty and counts as
  // persistent until a save fails.
  if (stored.status == Missing) return store;
  if (std::optional<Entries> entries = Parse(stored.text)) {
    store->Stored() = std::move(*entries);
    return store;
  }
  const std::string aside = store->_storageKey + ".damaged";
  // The original is removed only after the copy is written, so a failed write cannot lose the
  // text. With the key "prefs" the copy goes to "prefs.damaged", replacing an earlier copy there.
  if (dots_storage_write(aside.c_str(), stored.text.c_str()) == Written) {
    dots_storage_remove(store->_storageKey.c_str());
    Log::Warning("The stored settings were damaged; they were set aside as \"" + aside +
                 "\" and the game starts with its defaults");
  } else {
    // No room for a copy: the damaged text is replaced at the next save.
    Log::Warning("The stored settings were damaged and could not be set aside; the game starts with its defaults");
  }
  return store;
}

// All or nothing: one entry of the wrong shape rejects the whole text. An accepted text looks like
// {"version":1,"entries":{"lives":{"int":3}}}, where the inner key names the type, so that an int
// 1 and a float 1 stay distinct.
std::optional<WebPreferences::Entries> WebPreferences::Parse(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the next test.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;
  const auto version = document.find("version");
  const auto entries = document.find("entries");
  if (version == document.end() || !version->is_number_integer() || *version != FormatVersion) return std::nullopt;
  if (entries == document.end() || !entries->is_object()) return std::nullopt;
  Entries parsed;
  for (const auto& [key, entry] : entries->items()) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto only = entry.begin();
    const std::string& kind = only.key();
    const nlohmann::json& value = only.value();
    if (kind == "int" && value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      // Checked in 64 bits before narrowing: 3000000000 is rejected here instead of wrapping to a
      // negative int.
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
      parsed[key] = static_cast<int>(number);
    } else if (kind == "float" && value.is_number()) {
      parsed[key] = value.get<float>();
    } else if (kind == "string" && value.is_string()) {
      parsed[key] = value.get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  return parsed;
}

std::string WebPreferences::Serialize() const {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : Stored()) {
    if (const int* number = std::get_if<int>(&value)) {
      // A braced pair that starts with a string becomes an object member, so this builds {"int":
      // 3} and not an array. Parse expects exactly one such member.
      entries[key] = {{"int", *number}};
    } else if (const float* real = std::get_if<float>(&value)) {
      entries[key] = {{"float", *real}};
    } else {
      entries[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  const nlohmann::json document = {{"version", FormatVersion}, {"entries", entries}};
  // Text that is not UTF-8 is replaced rather than refused: the store must always be written.
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WebPreferences::Save() {
  const int status = dots_storage_write(_storageKey.c_str(), Serialize().c_str());
  if (status == Written) {
    // A save that succeeds after an earlier failure makes the store persistent again.
    _inMemory = false;
    return true;
  }
  _inMemory = true;
  if (status == Full) {
    ReportProblem("The browser's storage for the game is full; settings are kept in memory only",
                  "The browser's storage is full: the game's settings last until the page closes.");
  } else {
    ReportProblem("The browser refused to store the settings; they are kept in memory only",
                  "This browser keeps no settings for the game: they last until the page closes.");
  }
  return false;
}

// Only this key is refreshed from storage; the other entries keep this tab's values. If this tab
// holds 10, another has saved 15 and delta is 2, the sum starts from 15 and gives 17. A text that
// is missing, unusable or damaged, or a value that is not an int, leaves this tab's own value as
// the start.
int WebPreferences::AddToInt(std::string_view key, int delta) {
  // Another tab may have saved since this one read the store.
  const StoredText stored = ReadStorage(_storageKey);
  if (stored.status == Found) {
    if (const std::optional<Entries> entries = Parse(stored.text)) {
      const auto found = entries->find(key);
      if (found != entries->end() && std::holds_alternative<int>(found->second)) {
        Stored()[std::string(key)] = std::get<int>(found->second);
      }
    }
  }
  return Preferences::AddToInt(key, delta);
}

void WebPreferences::ReportProblem(const std::string& logText, const std::string& playerText) {
  if (_problemReported) return;
  // Set before the callback runs, so a callback that saves again and fails does not report a
  // second time.
  _problemReported = true;
  Log::Warning(logText);
  if (_storageProblem) _storageProblem(playerText);
}

}  // namespace dots::platform
