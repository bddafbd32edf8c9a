#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"

namespace dots {

// Builds a settings screen at run time: AddControl<T> puts one control of
// kind T at the end of SettingsList, from the template registered for T.
// Controls are named "0.", "1.", ... before their template's name, so a list
// sorted by name keeps the order of addition (up to ten controls).
class SettingsHelperBase : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> SettingsList;

  // The control's component, or null (with an error) when there is no list
  // or no template for T. A template whose copy lacks T still adds the copy.
  template <class T>
  T* AddControl() {
    platform::SceneObject* list = SettingsList.Get();
    if (list == nullptr) {
      platform::Log::Error("Can`t find SettingsList.");
      return nullptr;
    }
    auto found = _templatesDictionary.find(std::type_index(typeid(T)));
    if (found == _templatesDictionary.end() || found->second == nullptr || !found->second->IsSet()) {
      platform::Log::Error(std::string("SettingsHelper has no template for ") + T::KindName +
                           "; the control is not added.");
      return nullptr;
    }
    platform::SceneObject* control = SceneObjectExtendetMethods::AddChild(list, *found->second, false);
    if (control == nullptr) return nullptr;
    control->SetName(std::to_string(_setttingsControls.size()) + "." + control->Name());
    _setttingsControls.emplace_back(control);
    T* component = control->GetComponent<T>();
    if (component == nullptr) {
      platform::Log::Error("SettingsHelper: the control \"" + control->Name() + "\" has no " + T::KindName +
                           " component.");
    }
    InitComponent(*control);
    return component;
  }

  // The controls added so far, in order (destroyed ones read as null).
  const std::vector<platform::Ref<platform::SceneObject>>& Controls() const { return _setttingsControls; }

 protected:
  SettingsHelperBase() = default;

  // Called for every added control.
  virtual void InitComponent(platform::SceneObject& control) = 0;

  std::vector<platform::Ref<platform::SceneObject>> _setttingsControls;
  // The template of each control kind; the fields it points at may be set after creation.
  std::map<std::type_index, const platform::Template*> _templatesDictionary;
};

}  // namespace dots
