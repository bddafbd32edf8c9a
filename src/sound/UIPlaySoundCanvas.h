/*
 * Starts a sound from canvas pointer events. Each handler passes its own Trigger value to On,
 * which compares it with the trigger field and calls PlaySound on a match, so a component answers
 * one kind of event at a time.
 */
#pragma once

#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace dots {

// Plays a fixed sound on one pointer notification of the canvas UI; the
// sound player's mute does not apply to it.
class UIPlaySoundCanvas : public platform::Component,
                          public ui::IPointerClickHandler,
                          public ui::IPointerEnterHandler,
                          public ui::IPointerExitHandler,
                          public ui::IPointerDownHandler,
                          public ui::IPointerUpHandler {
 public:
  enum class Trigger : std::int32_t { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

  // May be empty; PlaySound checks it before use.
  platform::Ref<platform::AudioSource> AudioSourceClick;
  // With this default the sound starts as the pointer goes down, before any click is complete.
  Trigger trigger = Trigger::OnPress;

  void OnPointerClick(const ui::PointerEventData&) override { On(Trigger::OnClick); }
  void OnPointerEnter(const ui::PointerEventData&) override { On(Trigger::OnMouseOver); }
  void OnPointerExit(const ui::PointerEventData&) override { On(Trigger::OnMouseOut); }
  void OnPointerDown(const ui::PointerEventData&) override { On(Trigger::OnPress); }
  void OnPointerUp(const ui::PointerEventData&) override { On(Trigger::OnRelease); }

  virtual void PlaySound();

 private:
  // With trigger set to OnRelease, only OnPointerUp gets past this test; the other four handlers
  // have no effect.
  void On(Trigger notification) {
    if (trigger == notification) PlaySound();
  }
};

}  // namespace dots
