/*
 * Plays a sound when the notification chosen by the trigger arrives: the three handlers compare it
 * and end in Play, which picks the source, clip and volume.
 */
#include "platform/ui/UIPlaySound.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"

namespace dots::ui {

void UIPlaySound::Play() {
  // A NaN volume counts as 0 and stays silent.
  const float level = std::isnan(volume) ? 0.0f : platform::Mathf::Clamp01(volume);
  if (level <= 0.0f) return;
  platform::AudioSource* source = audioSource.Get();
  if (source == nullptr) {
    if (audioClip == nullptr) return;
    // Added at the first play that needs it, then reused by later plays.
    if (!_ownSource) _ownSource = Owner().AddComponent<platform::AudioSource>();
    source = _ownSource.Get();
  }
  if (audioClip != nullptr && source->Clip() != audioClip) source->SetClip(audioClip);
  source->SetVolume(level);
  source->Play();
}

void UIPlaySound::OnClick() {
  if (trigger == Trigger::OnClick) Play();
}

void UIPlaySound::OnPress(bool pressed) {
  if (trigger == (pressed ? Trigger::OnPress : Trigger::OnRelease)) Play();
}

void UIPlaySound::OnHover(bool over) {
  if (trigger == (over ? Trigger::OnMouseOver : Trigger::OnMouseOut)) Play();
}

}  // namespace dots::ui
