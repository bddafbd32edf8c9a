/*
 * Reads the locale through a lookup function, by default the process environment, and converts it
 * to a SystemLanguage.
 */
#include "platform/backend/sdl/SystemLocale.h"

#include <cstdlib>

namespace dots::platform {

SystemLanguage DetectSystemLanguage() {
  return DetectSystemLanguage([](const char* name) { return std::getenv(name); });
}

SystemLanguage DetectSystemLanguage(const EnvironmentLookup& lookup) {
  return SystemLanguageFromLocale(UserLocale(lookup));
}

}  // namespace dots::platform
