#include "platform/backend/sdl/SystemLocale.h"

#include <array>
#include <cstdlib>

namespace dots::platform {

SystemLanguage DetectSystemLanguage() {
  return DetectSystemLanguage([](const char* name) { return std::getenv(name); });
}

SystemLanguage DetectSystemLanguage(const EnvironmentLookup& lookup) {
  constexpr std::array<const char*, 3> Variables{"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* variable : Variables) {
    const char* value = lookup(variable);
    // An empty value counts as unset, as it does for setlocale.
    if (value != nullptr && *value != '\0') return SystemLanguageFromLocale(value);
  }
  return SystemLanguageFromLocale("");
}

}  // namespace dots::platform
