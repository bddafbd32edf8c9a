/*
 * Turns two settings, following the device or a fixed name, into one language. Both setters change
 * the fields before raising LanguageChanged, so a listener that calls GetCurrentLanguage during
 * the event gets the new answer.
 */
#include "settings/localizer/AppLocalizer.h"

#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "shell/EntryPointBase.h"

namespace dots {

platform::SystemLanguage AppLocalizer::GetCurrentLanguage() const {
  if (SystemLanguage) return platform::Application::Current().GetSystemLanguage();
  if (const auto parsed = platform::ParseSystemLanguage(SelectedLanguage)) return *parsed;
  // The insert succeeds only the first time a name is seen, so repeated queries log it once;
  // "Default" becomes Unknown without a report.
  if (SelectedLanguage != DefaultLocalizationName && _reportedNames.insert(SelectedLanguage).second) {
    platform::Log::Error(
        "AppLocalizer on \"" + Owner().Name() + "\": SelectedLanguage \"" + SelectedLanguage +
        "\" is no language name (English, German, French, ...); localized values keep their defaults.");
  }
  return platform::SystemLanguage::Unknown;
}

bool AppLocalizer::IsDefaultValues() const { return !SystemLanguage && SelectedLanguage == DefaultLocalizationName; }

void AppLocalizer::UseSystemLanguage() {
  SystemLanguage = true;
  Relocalize();
}

void AppLocalizer::SelectLanguage(std::string languageName) {
  SystemLanguage = false;
  SelectedLanguage = std::move(languageName);
  Relocalize();
}

AppLocalizer* AppLocalizer::OnEntryObject() {
  EntryPointBase* entry = EntryPointBase::Current.Get();
  return entry != nullptr ? entry->Owner().GetComponent<AppLocalizer>() : nullptr;
}

}  // namespace dots
