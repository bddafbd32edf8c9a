#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "widgets/ImagePopUpBase.h"

namespace dots {

// The image popup drawn with the toolkit: the picture (Message) fitted to
// the screen less MarginPercent on each side, its buttons' faces across its
// bottom, a backdrop. Made from PopUpTemplates::MakeImage (scene/):
//   auto* popup = SceneObjectExtendetMethods::AddChildByComponent<ImagePopUp>(page, imageTemplate, false);
//   popup->Init(texture, 2);  // the picture, Yes and Cancel
// It draws above every panel that exists when Init runs.
class ImagePopUp : public ImagePopUpBase {
 public:
  platform::Ref<ui::UIWidget> Background;
  platform::Ref<ui::UITexture> Message;

  using ImagePopUpBase::Init;
  void Init(const std::shared_ptr<platform::Texture>& texture, int buttonCount) override;
  virtual void SetButtonsCount(int count);
  virtual void SetTexture(const std::shared_ptr<platform::Texture>& texture);

 protected:
  bool OnCreate() override;
  void Start() override;
  void OnTick(float value) override;
  void DisableTouches() override;

 private:
  platform::Ref<ui::UIPanel> _panel;
  std::vector<platform::Ref<platform::SceneObject>> _buttonsOrderedByPriority;
};

}  // namespace dots
