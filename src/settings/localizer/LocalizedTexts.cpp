/*
 * Looks up a label's text by its English wording and falls back to that wording. Current reads the
 * text once, for the language set now, while Localize hands the texts of every language to a
 * ComponentLockalizer that keeps the field up to date. Both go through Text, so a missing
 * translation is handled in one place.
 */
#include "settings/localizer/LocalizedTexts.h"

#include <set>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "settings/localizer/AppLocalizer.h"
#include "settings/localizer/ComponentLockalizer.h"
#include "settings/localizer/GameLanguages.h"

namespace dots {

using platform::SystemLanguage;

namespace {

const std::string_view* Find(const GameLanguage& language, std::string_view english) {
  for (const GameLanguage::Text& text : language.texts) {
    if (text.first == english) return &text.second;
  }
  return nullptr;
}

}  // namespace

std::string LocalizedTexts::Text(SystemLanguage language, std::string_view english) {
  const GameLanguage* entry = GameLanguages::Find(language);
  // English returns before the search; its table is empty, so its keys would otherwise count as
  // missing.
  if (entry == nullptr || entry == &GameLanguages::English()) return std::string(english);
  if (const std::string_view* text = Find(*entry, english)) return std::string(*text);
  static std::set<std::pair<SystemLanguage, std::string>> warned;
  // Runs once, at the first missing text, and registers a reset that empties warned, after which
  // the same gaps are reported again.
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { warned.clear(); }), true);
  (void)resetWithEngine;
  if (warned.emplace(language, english).second) {
    platform::Log::Warning("LocalizedTexts: no " + std::string(platform::SystemLanguageName(language)) +
                           " text for \"" + std::string(english) + "\"; it is shown in English");
  }
  return std::string(english);
}

SystemLanguage LocalizedTexts::CurrentLanguage() {
  const AppLocalizer* localizer = AppLocalizer::OnEntryObject();
  if (localizer == nullptr || localizer->IsDefaultValues()) return GameLanguages::English().language;
  return localizer->GetCurrentLanguage();
}

std::string LocalizedTexts::Current(std::string_view english) { return Text(CurrentLanguage(), english); }

ComponentLockalizer* LocalizedTexts::Localize(platform::Component& target, std::string field,
                                              std::string_view english) {
  // The last empty member leaves AppLocalizer unset, so Init takes the entry object's.
  ComponentLockalizer::Setup setup{&target, std::move(field), SerializableValue::Of(std::string(english)), {}, {}, {}};
  for (const GameLanguage& language : GameLanguages::All()) {
    if (&language == &GameLanguages::English()) continue;
    setup.languages.push_back(language.language);
    // A missing translation stores the English text, which keeps values parallel to languages; its
    // warning comes now, even if that language is not the current one.
    setup.values.push_back(SerializableValue::Of(Text(language.language, english)));
  }
  return target.Owner().AddComponent<ComponentLockalizer>(std::move(setup));
}

}  // namespace dots
