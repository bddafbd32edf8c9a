/*
 * Fades the backdrop of an image popup, reports a template without a sliding card, and makes the
 * buttons untouchable on request.
 */
#include "widgets/SimpleImagePopUp.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider.h"

namespace dots {

bool SimpleImagePopUp::OnCreate() {
  if (!PopUpWidget) {
    platform::Log::Error("SimpleImagePopUp on \"" + Owner().Name() +
                         "\": the popup template has no PopUpWidget; it shows without its slide.");
  }
  return true;
}

void SimpleImagePopUp::OnTick(float value) {
  // Alpha is proportional to the tick value: 0.5 gives half of MaxAlphaForGrayBackground.
  if (Background) Background->color.a = MaxAlphaForGrayBackground * value;
}

void SimpleImagePopUp::DisableTouches() {
  // The buttons differ in type, so they are gathered as plain components for one loop; a template
  // may leave some out.
  const platform::Component* buttons[] = {YesButton.Get(), LaterButton.Get(), CancelButton.Get(),
                                          CancelCrossButton.Get()};
  for (const platform::Component* button : buttons) {
    if (button == nullptr) continue;
    if (auto* collider = button->GetComponent<ui::BoxCollider>()) collider->SetEnabled(false);
  }
}

}  // namespace dots
