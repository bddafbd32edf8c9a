#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "widgets/InputPopUpBase.h"

namespace dots {

// The input popup drawn with the toolkit: a message, a text field (UIInput,
// typed into with the keyboard; it is selected when the popup opens) and OK
// and Cancel over a backdrop. Made from PopUpTemplates::MakeInput (scene/):
//   auto* popup = SceneObjectExtendetMethods::AddChildByComponent<InputPopUp>(page, inputTemplate, false);
//   popup->SetPlaceholder("Your name");
//   popup->BlockOkButtonIfEmpty = true;  // ... popup->InputText() when OK is pressed
class InputPopUp : public InputPopUpBase {
 public:
  platform::Ref<ui::UIWidget> Background;
  platform::Ref<ui::UIInput> Input;
  platform::Ref<ui::UILabel> Message;

  std::string InputText() const override;
  void SetPlaceholder(const std::string& text) override;

 protected:
  bool OnCreate() override;
  void Start() override;
  void OnTick(float value) override;
  // After the field took this frame's typing.
  void LateUpdate() override;
};

}  // namespace dots
