#include "sound/UIPlaySoundCanvas.h"

#include "platform/log/Log.h"

namespace dots {

// Plays the source if one is set, and logs either way.
void UIPlaySoundCanvas::PlaySound() {
  if (platform::AudioSource* source = AudioSourceClick.Get()) source->Play();
  platform::Log::Info("Play sound");
}

}  // namespace dots
