/*
 * Reads typed values from the in-memory map: each getter asks Find for its own type, and a missing
 * key and a value of another kind both come back as null, so both give the default.
 */
#include "platform/prefs/MemoryPreferences.h"

namespace dots::platform {

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = _entries.find(key);
  if (it != _entries.end()) _entries.erase(it);
}

}  // namespace dots::platform
