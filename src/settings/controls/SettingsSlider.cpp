/*
 * Maps a toolkit slider running from 0 to 1 onto the range Min to Max. Start checks the range,
 * places the slider from Value and then listens, so each later move goes through SetValue to
 * OnChange. Min and Max are also read on every move.
 */
#include "settings/controls/SettingsSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "settings/localizer/SettableFields.h"

namespace dots {

namespace {
const bool labelIsSettable = SettableFields::Register<SettingsSlider, std::string>(
    SettingsSlider::KindName, "Label",
    [](SettingsSlider& control, const std::string& text) { control.SetLabel(text); });
}  // namespace

void SettingsSlider::SetLabel(std::string label) {
  Label = std::move(label);
  if (ui::UILabel* shown = _uiLabel.Get()) shown->text = Label;
}

void SettingsSlider::Start() {
  // The negated test also refuses NaN, for which any comparison is false. The absolute difference
  // admits Min above Max, which gives a reversed slider.
  if (!(std::fabs(Max - Min) >= MinimalRange)) {
    platform::Log::Error("Insert correct Max and Min.");
    return;
  }
  _uiSlider = Owner().GetComponentInChildren<ui::UISlider>(true);
  if (ui::UISlider* slider = _uiSlider.Get()) {
    // With Min 10 and Max 30 a Value of 15 gives 0.25, and 40 is held at 1. Value itself is not
    // changed by this clamp.
    slider->SetValue(std::clamp((Value() - Min) / (Max - Min), 0.0f, 1.0f));
    // The way back: position 0.25 on the range 10 to 30 sets Value to 15. Added after the starting
    // position is set, so that step does not count as a change.
    slider->onChange.Add(*this, "SettingsSlider",
                         [this](float position) { SetValue(Min + (Max - Min) * std::clamp(position, 0.0f, 1.0f)); });
  } else {
    platform::Log::Error("SettingsSlider \"" + Owner().Name() + "\" can't find its UISlider.");
  }
  _uiLabel = Owner().GetComponentInChildren<ui::UILabel>(true);
  if (ui::UILabel* label = _uiLabel.Get()) {
    label->text = Label;
  } else {
    platform::Log::Error("SettingsSlider \"" + Owner().Name() + "\" can't find its UILabel.");
  }
}

}  // namespace dots
