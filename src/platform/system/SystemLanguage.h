#pragma once

#include <optional>
#include <string_view>

namespace dots::platform {

// The device languages the game can tell apart; names are the value names.
enum class SystemLanguage {
  Arabic,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Italian,
  Japanese,
  Korean,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Spanish,
  Swedish,
  Turkish,
  Ukrainian,
  Unknown,
};

std::string_view SystemLanguageName(SystemLanguage language);
// Exact, case-sensitive match of a value name.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);
// From a POSIX locale such as "de_DE.UTF-8"; "C", "POSIX" and empty read as English.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace dots::platform
