/*
 * Picks the locale name from the environment and cuts it into a language and a country code.
 * UserLocale supplies the raw text, LocaleCodesOf splits it, and Code checks and re-cases each
 * part by itself, so one unusable part leaves the other intact.
 */
#include "platform/backend/posix/UserLocale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace dots::platform {

namespace {

// `text` when it is 2 or 3 characters that `accept` takes, mapped by `map`; else empty.
template <class Accept, class Map>
std::string Code(std::string_view text, Accept accept, Map map) {
  if (text.size() < 2 || text.size() > 3) return {};
  // The unsigned char parameter matters: the cctype functions are undefined for negative char
  // values.
  if (!std::all_of(text.begin(), text.end(), [&](unsigned char c) { return accept(c); })) return {};
  std::string code(text);
  std::transform(code.begin(), code.end(), code.begin(), [&](unsigned char c) { return static_cast<char>(map(c)); });
  return code;
}

}  // namespace

std::string UserLocale(const EnvironmentLookup& lookup) {
  constexpr std::array<const char*, 3> Variables{"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* variable : Variables) {
    const char* value = lookup(variable);
    // An empty value counts as unset, as it does for setlocale.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string UserLocale() {
  return UserLocale([](const char* name) { return std::getenv(name); });
}

LocaleCodes LocaleCodesOf(std::string_view locale) {
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {"en", "US"};
  // language[_territory][.codeset][@modifier]
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  // For "de_DE.UTF-8" the base is "de_DE" and the separator is at 2. With no separator, substr(0,
  // npos) below takes the whole base as the language.
  const std::size_t separator = base.find_first_of("_-");
  LocaleCodes codes;
  codes.language = Code(
      base.substr(0, separator), [](unsigned char c) { return std::isalpha(c) != 0; },
      [](unsigned char c) { return std::tolower(c); });
  if (separator != std::string_view::npos) {
    // Everything after the first separator counts as the country: "es_419" gives "419", while
    // "zh-Hans-CN" leaves "Hans-CN", too long for Code, so the country stays empty.
    codes.country = Code(
        base.substr(separator + 1), [](unsigned char c) { return std::isalnum(c) != 0; },
        [](unsigned char c) { return std::toupper(c); });
  }
  return codes;
}

}  // namespace dots::platform
