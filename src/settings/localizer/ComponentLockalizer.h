#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/system/SystemLanguage.h"
#include "settings/localizer/AppLocalizer.h"
#include "settings/localizer/SerializableValue.h"

namespace dots {

// Writes one value per language into one named field of one component:
// every time it is enabled and whenever its AppLocalizer changes language.
// Languages without an entry, and the localizer at its defaults, get
// DefaultValue. The field is looked up in SettableFields; an unknown field
// or a value of the wrong kind is reported and nothing is written.
class ComponentLockalizer : public platform::Component {
 public:
  // Everything a localizer needs, for code that adds one to a live object
  // (which enables it at once): AddComponent<ComponentLockalizer>(setup).
  struct Setup {
    platform::Ref<platform::Component> targetComponent;
    std::string targetField;
    SerializableValue defaultValue;
    std::vector<platform::SystemLanguage> languages;
    std::vector<SerializableValue> values;
    platform::Ref<dots::AppLocalizer> appLocalizer;
  };

  ComponentLockalizer() = default;
  explicit ComponentLockalizer(Setup setup);

  // None: the one on the entry object's scene object.
  platform::Ref<dots::AppLocalizer> AppLocalizer;
  SerializableValue DefaultValue;
  // The target field's kind, for whoever configures it.
  std::string FieldType;
  std::vector<platform::SystemLanguage> LanguageObjectPair;
  // Parallel to LanguageObjectPair: entry i belongs to language i.
  std::vector<SerializableValue> LocalizationValues;
  std::string TargetField;
  platform::Ref<platform::Component> TargetComponent;

  // Writes the value for the current language now; false when nothing was written.
  bool Init();
  // The value for the current language.
  const SerializableValue& GetObject() const;

 protected:
  void OnEnable() override { Init(); }
  void OnDisable() override;

 private:
  void Listen(dots::AppLocalizer& localizer);
  void Report(const std::string& problem) const;

  platform::Ref<dots::AppLocalizer> _listened;
};

}  // namespace dots
