#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dots::platform {

// Reads an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The user's locale as the C library picks message catalogues: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; empty when none is.
std::string UserLocale(const EnvironmentLookup& lookup);
std::string UserLocale();

// The two codes a store asks a device for, read from a POSIX locale:
// "de_DE.UTF-8" gives "de" and "DE", "pt_BR@latin" "pt" and "BR", "fr" "fr"
// and no country. "C", "POSIX" and empty read as "en" and "US", the C
// library's own language. A part that is not letters (or, for regions such
// as 419, digits) reads as empty.
struct LocaleCodes {
  std::string language;
  std::string country;
};
LocaleCodes LocaleCodesOf(std::string_view locale);

}  // namespace dots::platform
