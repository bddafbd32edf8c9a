/*
 * Keeps a heading's text in Label, copies it into a child label widget, and registers "Label" as a
 * settable field so that it can be written by name.
 */
#include "settings/controls/SettingsTitle.h"

#include "platform/log/Log.h"
#include "settings/localizer/SettableFields.h"

namespace dots {

namespace {
const bool labelIsSettable = SettableFields::Register<SettingsTitle, std::string>(
    SettingsTitle::KindName, "Label", [](SettingsTitle& control, const std::string& text) { control.SetLabel(text); });
}  // namespace

// Before Start has found the widget only Label changes; Start copies it over.
void SettingsTitle::SetLabel(std::string label) {
  Label = std::move(label);
  if (ui::UILabel* shown = _uiLabel.Get()) shown->text = Label;
}

void SettingsTitle::Start() {
  _uiLabel = Owner().GetComponentInChildren<ui::UILabel>(true);
  if (ui::UILabel* label = _uiLabel.Get()) {
    label->text = Label;
  } else {
    platform::Log::Error("SettingsTitle \"" + Owner().Name() + "\" can't find its UILabel.");
  }
}

}  // namespace dots
