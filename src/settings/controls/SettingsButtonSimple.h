#pragma once

#include <any>
#include <string>

#include "platform/core/Ref.h"
#include "settings/SettingsControlBase.h"
#include "widgets/UIButtonSimple.h"

namespace dots {

// A plain button in the list; the owner listens to UiButtonSimple's Click.
class SettingsButtonSimple : public SettingsControlBase<std::any> {
 public:
  static constexpr const char* KindName = "SettingsButtonSimple";

  std::string Label;
  platform::Ref<UIButtonSimple> UiButtonSimple;
};

}  // namespace dots
