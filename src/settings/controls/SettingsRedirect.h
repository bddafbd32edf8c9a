#pragma once

#include <any>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UILabel.h"
#include "settings/SettingsControlBase.h"

namespace dots {

class PageBase;

// A row that opens another page when tapped: it carries a UIButtonNavigateTo
// aimed at TargetPanel's page.
class SettingsRedirect : public SettingsControlBase<std::any> {
 public:
  static constexpr const char* KindName = "SettingsRedirect";

  std::string Label;
  // The page to open.
  platform::Ref<PageBase> TargetPanel;

  void SetLabel(std::string label);

 protected:
  void Start() override;

  platform::Ref<ui::UILabel> _uiLabel;
  platform::Ref<ui::BoxCollider> _boxCollider;
};

}  // namespace dots
