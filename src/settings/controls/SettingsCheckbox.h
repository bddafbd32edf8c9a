#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UILabel.h"
#include "settings/SettingsControlBase.h"

namespace dots {

// A check box: a toggle somewhere below the control and the label beside it.
// The toggle shows Value when the control starts; every change of the toggle
// sets Value (so OnChange hears it). The toggle's own start-up report counts
// as a change: OnChange hears the starting value once.
class SettingsCheckbox : public SettingsControlBase<bool> {
 public:
  static constexpr const char* KindName = "SettingsCheckbox";

  std::string Label;

  // Label, shown at once when the control has started (a language switch).
  void SetLabel(std::string label);

 protected:
  void Start() override;

  platform::Ref<ui::UILabel> _uiLabel;
  platform::Ref<ui::BoxCollider> _boxCollider;
};

}  // namespace dots
