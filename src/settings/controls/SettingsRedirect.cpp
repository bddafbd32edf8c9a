/*
 * Turns a settings row into a link to another page. Start shows the label and adds the navigation
 * button to the row's own object, so the template need not contain one. Value plays no part here.
 */
#include "settings/controls/SettingsRedirect.h"

#include "navigation/PageBase.h"
#include "navigation/UIButtonNavigateTo.h"
#include "platform/log/Log.h"
#include "settings/localizer/SettableFields.h"

namespace dots {

namespace {
const bool labelIsSettable = SettableFields::Register<SettingsRedirect, std::string>(
    SettingsRedirect::KindName, "Label",
    [](SettingsRedirect& control, const std::string& text) { control.SetLabel(text); });
}  // namespace

void SettingsRedirect::SetLabel(std::string label) {
  Label = std::move(label);
  if (ui::UILabel* shown = _uiLabel.Get()) shown->text = Label;
}

void SettingsRedirect::Start() {
  // A missing label is logged but does not stop Start, so the row still gets its navigation
  // button.
  _uiLabel = Owner().GetComponentInChildren<ui::UILabel>(true);
  if (ui::UILabel* label = _uiLabel.Get()) {
    label->text = Label;
  } else {
    platform::Log::Error("SettingsRedirect \"" + Owner().Name() + "\" can't find its UILabel.");
  }
  _boxCollider = Owner().GetComponentInChildren<ui::BoxCollider>(true);
  auto* button = Owner().AddComponent<UIButtonNavigateTo>();
  // TargetPanel is read once, here: it must be set before Start, and a later change does not reach
  // the button. The button is given the page's scene object, not the page itself.
  if (PageBase* page = TargetPanel.Get()) button->TargetPanel = &page->Owner();
}

}  // namespace dots
