/*
 * Binds a toggle below the control to the boolean Value and keeps the label text in step with
 * Label. Start copies Value into the toggle and then listens to it, so later reports flow from the
 * toggle through SetValue to OnChange. Text can arrive before or after Start, directly or through
 * the settable field registered here.
 */
#include "settings/controls/SettingsCheckbox.h"

#include "platform/log/Log.h"
#include "platform/ui/UIToggle.h"
#include "settings/localizer/SettableFields.h"

namespace dots {

namespace {
const bool labelIsSettable = SettableFields::Register<SettingsCheckbox, std::string>(
    SettingsCheckbox::KindName, "Label",
    [](SettingsCheckbox& control, const std::string& text) { control.SetLabel(text); });
}  // namespace

// Before Start _uiLabel is null, so the text is just kept in Label and Start shows it.
void SettingsCheckbox::SetLabel(std::string label) {
  Label = std::move(label);
  if (ui::UILabel* shown = _uiLabel.Get()) shown->text = Label;
}

void SettingsCheckbox::Start() {
  ui::UIToggle* toggle = Owner().GetComponentInChildren<ui::UIToggle>(true);
  if (toggle == nullptr) {
    platform::Log::Error("SettingsCheckbox \"" + Owner().Name() + "\" can't find its UIToggle.");
    return;
  }
  // The toggle takes Value before the handler is added; in the other order this step could feed
  // back into SetValue.
  toggle->Set(Value(), false);
  toggle->onChange.Add(*this, "SettingsCheckbox", [this](bool on) { SetValue(on); });
  _boxCollider = toggle->Owner().GetComponent<ui::BoxCollider>();
  if (_boxCollider == nullptr) {
    platform::Log::Error("SettingsCheckbox \"" + Owner().Name() + "\" can't find the BoxCollider of its toggle.");
  }
  // The search begins at the toggle's object, so the label must sit there or below it, not beside
  // the toggle under the control.
  _uiLabel = toggle->Owner().GetComponentInChildren<ui::UILabel>(true);
  if (_uiLabel == nullptr) {
    platform::Log::Error("SettingsCheckbox \"" + Owner().Name() + "\" can't find its UILabel.");
    return;
  }
  _uiLabel->text = Label;
}

}  // namespace dots
