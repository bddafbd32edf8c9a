#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/system/SystemLanguage.h"

namespace dots {

// Decides the app's language: the device's, or a fixed one named in
// SelectedLanguage ("Default" keeps every localized value at its default).
// One sits on the entry object's scene object; ComponentLockalizers find it
// there.
class AppLocalizer : public platform::Component {
 public:
  static constexpr std::string_view DefaultLocalizationName = "Default";

  // The languages the app offers: information for whoever configures it.
  std::vector<platform::SystemLanguage> SupportedLanguages;
  bool SystemLanguage = true;
  std::string SelectedLanguage;

  // Raised by the setters and Relocalize: every localizer writes its value again.
  platform::Event<AppLocalizer&> LanguageChanged;

  // The device's language when SystemLanguage is set; otherwise
  // SelectedLanguage read as a language name (exact, case-sensitive). A name
  // that is no language is reported once and reads as Unknown, which no
  // localizer lists, so every value stays at its default.
  platform::SystemLanguage GetCurrentLanguage() const;
  // Only when a fixed language is chosen and it is "Default".
  bool IsDefaultValues() const;

  // Follows the device from now on.
  void UseSystemLanguage();
  // A fixed language by its name, or "Default".
  void SelectLanguage(std::string languageName);
  // For a change of the device's language or of the fields set by hand.
  void Relocalize() { LanguageChanged.Raise(*this); }

  // The AppLocalizer on the entry object's scene object; null when none.
  static AppLocalizer* OnEntryObject();

 private:
  mutable std::set<std::string, std::less<>> _reportedNames;
};

}  // namespace dots
