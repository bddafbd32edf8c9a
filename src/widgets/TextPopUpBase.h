#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "widgets/PopUpBase.h"

namespace dots {

// A popup with a title, a message, up to three buttons (OK, Cancel, Later)
// and a cross; its PopUpLayout slides. The buttons are scene objects of the
// template: the creator puts button components on them, for example
//   auto* ok = EntryPointBase::Current->CreateUiButtonLockable(*popup->OkButton);
class TextPopUpBase : public PopUpBase {
 public:
  platform::Ref<platform::SceneObject> CancelButton;
  platform::Ref<platform::SceneObject> LaterButton;
  platform::Ref<platform::SceneObject> OkButton;
  platform::Ref<platform::SceneObject> CrossCancel;
  platform::Ref<platform::SceneObject> PopUpLayout;

  platform::SceneObject* ObjectForOpenCloseAnimation() const override { return PopUpLayout.Get(); }

  virtual std::int32_t Depth() const { return _depth; }
  virtual void SetDepth(std::int32_t depth) { _depth = depth; }
  virtual void SetButtonsCount(int /*count*/, bool /*okButtonLeft*/) {}
  virtual void SetTitle(const std::string& /*text*/) {}
  virtual void SetMessage(const std::string& /*text*/) {}
  virtual void SetOkButtonLable(const std::string& /*text*/) {}
  virtual void SetCancelButtonLable(const std::string& /*text*/) {}

  // The pixels of one font-size point: 0.055 (landscape) or 0.04 (portrait)
  // of a twentieth of the screen height.
  static float FontUnit();

 protected:
  TextPopUpBase() = default;

  // Switches off the buttons' and the cross's colliders.
  void DisableTouches() override;

  std::int32_t _depth = 0;
};

}  // namespace dots
