/*
 * Works out the font unit from the current screen and makes a text popup's buttons untouchable.
 */
#include "widgets/TextPopUpBase.h"

#include "platform/core/Screen.h"
#include "platform/ui/BoxCollider.h"

namespace dots {

float TextPopUpBase::FontUnit() {
  const platform::Screen& screen = platform::Screen::Current();
  const float k = screen.Width() > screen.Height() ? 0.055f : 0.04f;
  // A 1920 x 1200 screen gives 3.3 and a 1200 x 1920 one 3.84; a square screen counts as portrait.
  return k * static_cast<float>(screen.Height()) / 20.0f;
}

void TextPopUpBase::DisableTouches() {
  for (const auto* button : {&OkButton, &LaterButton, &CancelButton, &CrossCancel}) {
    if (platform::SceneObject* object = button->Get()) {
      if (auto* collider = object->GetComponent<ui::BoxCollider>()) collider->SetEnabled(false);
    }
  }
}

}  // namespace dots
