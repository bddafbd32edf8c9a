#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/system/SystemLanguage.h"

namespace dots {

class AppLocalizer;

// One language the game speaks: where its voices are and the texts it shows.
// The voices come from tools/voices/phrases_<code>.json; a new language is
// that phrase table and one entry here.
struct GameLanguage {
  using Text = std::pair<std::string_view, std::string_view>;  // the English text, this language's

  platform::SystemLanguage language;
  std::string_view code;          // ISO 639-1, as --language takes it
  std::string_view soundsFolder;  // under the resource root, ending in "/"
  std::span<const Text> texts;    // empty for English, whose texts are the keys
};

// The languages the game speaks, English first; any other device language
// gets English.
class GameLanguages {
 public:
  static std::span<const GameLanguage> All();
  static const GameLanguage& English() { return All().front(); }
  // Null for a language the game does not speak.
  static const GameLanguage* Find(platform::SystemLanguage language);

  // Gives the entry object's scene object its AppLocalizer (following the
  // device) and the localizer of the sound player's folder. Returns the
  // AppLocalizer; one that is there already is kept.
  static AppLocalizer* Attach(platform::SceneObject& entryObject);
};

}  // namespace dots
