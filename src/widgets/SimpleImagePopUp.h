#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UIWidget.h"
#include "widgets/SimpleImagePopUpBase.h"

namespace dots {

// The simple image popup drawn with the toolkit: its card (PopUpWidget)
// slides, the Background's colour fades to MaxAlphaForGrayBackground.
// Made from PopUpTemplates::MakeSimpleImage (scene/):
//   auto* popup = SceneObjectExtendetMethods::AddChildByComponent<SimpleImagePopUp>(page, t, false);
//   popup->YesButton->Click.Add(handler);
class SimpleImagePopUp : public SimpleImagePopUpBase {
 public:
  platform::Ref<ui::UIWidget> Background;
  platform::Ref<ui::UIWidget> ColoredBackground;
  platform::Ref<ui::UIWidget> Foreground;
  platform::Ref<ui::UIWidget> PopUpWidget;

  platform::SceneObject* ObjectForOpenCloseAnimation() const override {
    return PopUpWidget ? &PopUpWidget->Owner() : nullptr;
  }

 protected:
  bool OnCreate() override;
  void OnTick(float value) override;
  void DisableTouches() override;
};

}  // namespace dots
