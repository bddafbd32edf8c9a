#pragma once

#include <cstdint>
#include <memory>

#include "platform/assets/Texture.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "widgets/PopUpBase.h"

namespace dots {

// A popup showing a picture with up to three buttons along its bottom (Yes,
// Cancel, Later, in that order) and an optional close button. The whole
// popup slides.
class ImagePopUpBase : public PopUpBase {
 public:
  // The buttons' height, in percent of the picture's.
  std::int32_t ButtonsHeightInPercents = 20;
  platform::Ref<platform::SceneObject> CancelButton;
  platform::Ref<platform::SceneObject> LaterButton;
  platform::Ref<platform::SceneObject> YesButton;
  platform::Ref<platform::SceneObject> CloseButton;
  bool ShowCloseButton = false;
  // The margin left around the picture, in percent of the screen width.
  std::int32_t MarginPercent = 5;

  platform::SceneObject* ObjectForOpenCloseAnimation() const override { return &Owner(); }

  // Shows `texture` with three buttons.
  void Init(const std::shared_ptr<platform::Texture>& texture) { Init(texture, 3); }
  virtual void Init(const std::shared_ptr<platform::Texture>& /*texture*/, int /*buttonCount*/) {}

 protected:
  ImagePopUpBase() = default;
};

}  // namespace dots
