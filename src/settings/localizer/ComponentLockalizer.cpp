/*
 * Picks the value for the current language and writes it into a named field of another component.
 * Enabling runs Init, which finds an AppLocalizer, subscribes to it and passes GetObject's choice
 * to SettableFields. A language change runs Init again, until disabling unsubscribes.
 */
#include "settings/localizer/ComponentLockalizer.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "settings/localizer/SettableFields.h"

namespace dots {

// FieldType can read DefaultValue here because DefaultValue is declared before it and so is
// already built.
ComponentLockalizer::ComponentLockalizer(Setup setup)
    : AppLocalizer(std::move(setup.appLocalizer)),
      DefaultValue(std::move(setup.defaultValue)),
      FieldType(SerializeTypeName(DefaultValue.Type)),
      LanguageObjectPair(std::move(setup.languages)),
      LocalizationValues(std::move(setup.values)),
      TargetField(std::move(setup.targetField)),
      TargetComponent(std::move(setup.targetComponent)) {}

bool ComponentLockalizer::Init() {
  if (AppLocalizer == nullptr) AppLocalizer = dots::AppLocalizer::OnEntryObject();
  // Subscribing comes before the target check, so a localizer whose write failed tries again at
  // the next language change.
  if (dots::AppLocalizer* localizer = AppLocalizer.Get()) Listen(*localizer);
  platform::Component* target = TargetComponent.Get();
  if (target == nullptr || TargetField.empty()) {
    Report("set TargetComponent and TargetField to say what to localize; nothing is written");
    return false;
  }
  const std::string problem = SettableFields::Set(*target, TargetField, GetObject().Value());
  if (!problem.empty()) {
    Report(problem + "; nothing is written");
    return false;
  }
  return true;
}

const SerializableValue& ComponentLockalizer::GetObject() const {
  const dots::AppLocalizer* localizer = AppLocalizer.Get();
  if (localizer == nullptr || localizer->IsDefaultValues()) return DefaultValue;
  const platform::SystemLanguage language = localizer->GetCurrentLanguage();
  const auto found = std::find(LanguageObjectPair.begin(), LanguageObjectPair.end(), language);
  if (found == LanguageObjectPair.end()) return DefaultValue;
  // With German, French and Spanish listed, French is found at 1 and takes LocalizationValues[1];
  // with only one value there, 1 >= 1 reports the gap and returns the default.
  const auto index = static_cast<std::size_t>(found - LanguageObjectPair.begin());
  if (index >= LocalizationValues.size()) {
    Report("LocalizationValues has no entry " + std::to_string(index) + " for " +
           std::string(platform::SystemLanguageName(language)) + "; the default value is used");
    return DefaultValue;
  }
  return LocalizationValues[index];
}

void ComponentLockalizer::Listen(dots::AppLocalizer& localizer) {
  // Init comes through here on every enable and language change; this return keeps it to one
  // subscription.
  if (_listened == &localizer) return;
  if (dots::AppLocalizer* old = _listened.Get()) old->LanguageChanged.Remove(*this, "ComponentLockalizer");
  _listened = &localizer;
  localizer.LanguageChanged.Add(*this, "ComponentLockalizer", [this](dots::AppLocalizer&) {
    if (IsActiveAndEnabled()) Init();
  });
}

void ComponentLockalizer::OnDisable() {
  if (dots::AppLocalizer* localizer = _listened.Get()) localizer->LanguageChanged.Remove(*this, "ComponentLockalizer");
  // Cleared so that Listen subscribes again on the next enable instead of returning early.
  _listened = nullptr;
}

void ComponentLockalizer::Report(const std::string& problem) const {
  platform::Log::Error("ComponentLockalizer on \"" + Owner().Name() + "\": " + problem + ".");
}

}  // namespace dots
