#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/system/SystemLanguage.h"

namespace dots {

class ComponentLockalizer;

// The texts of the game's labels in the languages it speaks
// (GameLanguages): a key is the English text, so English needs no table.
class LocalizedTexts {
 public:
  // `english` in `language`; the key itself in English, in a language the
  // game does not speak, and for a key the language's table lacks (that with
  // one warning per key and language).
  static std::string Text(platform::SystemLanguage language, std::string_view english);
  // In the language of the entry object's AppLocalizer; English without
  // one, or when it is at its defaults.
  static std::string Current(std::string_view english);
  // The language Current uses.
  static platform::SystemLanguage CurrentLanguage();

  // Adds a ComponentLockalizer beside `target` that writes the text into the
  // field (of SettableFields) in every language the game speaks: at once, on
  // every enable and at every language change.
  static ComponentLockalizer* Localize(platform::Component& target, std::string field, std::string_view english);
};

}  // namespace dots
