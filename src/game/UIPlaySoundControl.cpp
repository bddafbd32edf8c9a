/*
 * Looks up the sound component once on waking, then reads the options again on each update, so a
 * switch flipped mid-game soon takes effect.
 */
#include "game/UIPlaySoundControl.h"

#include "game/Application.h"
#include "platform/ui/UIPlaySound.h"

namespace dots {

void UIPlaySoundControl::Awake() { _playSound = Owner().GetComponent<ui::UIPlaySound>(); }

void UIPlaySoundControl::Update() {
  ui::UIPlaySound* sound = _playSound.Get();
  if (sound == nullptr) return;
  const OptionsProvider* options = Application::AppOptions.get();
  sound->volume = options == nullptr || options->PlaySoundEffects() ? 1.0f : 0.0f;
}

}  // namespace dots
