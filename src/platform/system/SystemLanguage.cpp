/*
 * Maps languages to names and back, and POSIX locales to languages, through linear searches of one
 * constant table. Names and ISO codes live in that table alone, so the three functions cannot
 * disagree about them.
 */
#include "platform/system/SystemLanguage.h"

#include <array>
#include <utility>

namespace dots::platform {

namespace {

struct LanguageInfo {
  SystemLanguage language;
  std::string_view name;
  std::string_view isoCode;
};

// The array size is part of the type: a language added to the enum needs a row here and a larger
// count, or its name reads as "Unknown" and parsing does not find it.
constexpr std::array<LanguageInfo, 25> Languages{{
    {SystemLanguage::Arabic, "Arabic", "ar"},     {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},       {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},       {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Finnish, "Finnish", "fi"},   {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},     {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},     {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Italian, "Italian", "it"},   {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},     {SystemLanguage::Norwegian, "Norwegian", "nb"},
    {SystemLanguage::Polish, "Polish", "pl"},     {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"}, {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},   {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Turkish, "Turkish", "tr"},   {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  for (const auto& info : Languages) {
    if (info.language == language) return info.name;
  }
  return "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  for (const auto& info : Languages) {
    if (info.name == name) return info.language;
  }
  return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // Must come before the table search: "C.UTF-8" would otherwise be cut to "C", which matches no
  // row and would read as Unknown.
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return SystemLanguage::English;
  // Keeps what precedes the territory, encoding or modifier: "pt_BR.UTF-8" gives "pt". Without a
  // separator the whole text is the code. Case matters, so "DE" is not found.
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  // The table holds just one code per language, "nb" for Norwegian, so its other two codes are
  // matched here.
  if (code == "no" || code == "nn") return SystemLanguage::Norwegian;
  for (const auto& info : Languages) {
    if (!info.isoCode.empty() && info.isoCode == code) return info.language;
  }
  return SystemLanguage::Unknown;
}

}  // namespace dots::platform
