#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace dots {

// One control of a settings list: it shows a value and reports a new one
// through its single change handler. It knows nothing of the settings
// store; the page that owns the list writes the changes.
template <class T>
class SettingsControlBase : public platform::Component {
 public:
  using SettingsDelegate = std::function<void(const T& newValue)>;

  // Called with the new value whenever Value is set.
  SettingsDelegate OnChange;

  const T& Value() const { return _value; }
  // Stores the value and calls OnChange with it, even when it is unchanged.
  void SetValue(const T& value) {
    _value = value;
    if (OnChange) OnChange(_value);
  }
  // Stores the value without calling OnChange: the starting value.
  void InitValue(const T& value) { _value = value; }

 protected:
  SettingsControlBase() = default;

  T _value{};
};

}  // namespace dots
