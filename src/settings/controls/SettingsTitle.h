#pragma once

#include <any>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/UILabel.h"
#include "settings/SettingsControlBase.h"

namespace dots {

// A heading in the list: a label and nothing to change.
class SettingsTitle : public SettingsControlBase<std::any> {
 public:
  static constexpr const char* KindName = "SettingsTitle";

  std::string Label;

  void SetLabel(std::string label);
  // The label widget the title writes to; null before it starts or without one.
  ui::UILabel* ShownLabel() const { return _uiLabel.Get(); }

 protected:
  void Start() override;

  platform::Ref<ui::UILabel> _uiLabel;
};

}  // namespace dots
