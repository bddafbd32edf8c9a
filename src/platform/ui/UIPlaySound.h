#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/IUIEventReceiver.h"

namespace dots::ui {

// A click sound: plays when its object gets the chosen notification. It
// plays through audioSource when set (with audioClip, if set, put on that
// source), else through an AudioSource it adds to its object for audioClip.
// The source's volume is set to `volume` (0..1) at each play; at volume 0
// nothing starts, so a game can silence its buttons by setting it.
class UIPlaySound : public platform::Component, public IUIEventReceiver {
 public:
  enum class Trigger { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease };

  std::shared_ptr<platform::AudioClip> audioClip;
  platform::Ref<platform::AudioSource> audioSource;
  float volume = 1.0f;
  Trigger trigger = Trigger::OnClick;

  void Play();

  void OnClick() override;
  void OnPress(bool pressed) override;
  void OnHover(bool over) override;

 private:
  platform::Ref<platform::AudioSource> _ownSource;
};

}  // namespace dots::ui
