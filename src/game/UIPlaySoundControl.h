#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace dots {

namespace ui {
class UIPlaySound;
}

// Keeps the click sound on its own object in step with the parents' "Sound
// effects" switch: every frame its volume is 1 when sound effects are on
// (or there are no game options), else 0.
class UIPlaySoundControl : public platform::Component {
 public:
  // The click sound it drives; null when its object had none when it was created.
  ui::UIPlaySound* PlaySound() const { return _playSound.Get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Ref<ui::UIPlaySound> _playSound;
};

}  // namespace dots
