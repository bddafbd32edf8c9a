#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "layout/UIList.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "settings/EnumValue.h"
#include "settings/SettingsControlBase.h"

namespace dots {

// A titled group of radio buttons, one per value of the value's enumeration,
// in ascending order of the values read as unsigned numbers. Choosing a
// button sets Value. The button of the starting value keeps the template's
// state (on); when the toggles start, that one reports itself, so OnChange
// hears the starting value once. Each group gets its own toggle group number.
// The group sizes itself from its buttons' box colliders, which the templates
// size (a collider left at zero takes its widget's size only when it starts).
class SettingsRadioButtonGroup : public SettingsControlBase<EnumValue> {
 public:
  static constexpr const char* KindName = "SettingsRadioButtonGroup";
  static constexpr const char* TopBackgroundSprite = "RadiobuttonTopBackground";
  static constexpr const char* BottomBackgroundSprite = "RadiobuttonBotomBackground";

  platform::Template RadioButtonTemplate;
  platform::Ref<ui::UILabel> Label;
  std::string Title;
  // Display text per value number; a value without one shows its name.
  std::map<std::int64_t, std::string> RadiobuttonsLabels;
  platform::Ref<UIList> ContentList;

  // The next group's number.
  static int LastGroupIndex() { return _lastGroupIndex; }

  void SetTitle(std::string title);
  // The text of a value's button, shown at once when the buttons exist.
  void SetRadiobuttonLabel(std::int64_t value, std::string text);
  // The number of the value called `name` in the value's enumeration, or
  // `name` read as one of its numbers (any number before a value is set).
  std::optional<std::int64_t> ValueNamed(std::string_view name) const;
  // The toggle of a value; null before the group started or for another value.
  ui::UIToggle* ToggleOf(std::int64_t value) const;

 protected:
  void Start() override;

  static int _lastGroupIndex;
  static const bool _resetWithEngine;
  std::map<std::int64_t, platform::Ref<ui::UIToggle>> _valueCheckboxesMap;

 private:
  void SetSize(float width, float height);
};

}  // namespace dots
