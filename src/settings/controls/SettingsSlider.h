#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "settings/SettingsControlBase.h"

namespace dots {

// A slider over Min..Max: the toolkit's slider runs from 0 to 1 and is mapped
// onto the range both ways. A range narrower than 0.01 is refused.
class SettingsSlider : public SettingsControlBase<float> {
 public:
  static constexpr const char* KindName = "SettingsSlider";
  static constexpr float MinimalRange = 0.01f;

  std::string Label;
  float Min = 0.0f;
  float Max = 1.0f;

  void SetLabel(std::string label);

 protected:
  void Start() override;

  platform::Ref<ui::UISlider> _uiSlider;
  platform::Ref<ui::UILabel> _uiLabel;
};

}  // namespace dots
