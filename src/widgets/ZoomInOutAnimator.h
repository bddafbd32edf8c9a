#pragma once

#include <string>
#include <string_view>

#include "animation/Storyboard.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace dots {

// Plays the one animation state a progress star has, "ZoomInOutAnimation":
// its object grows to PeakScale and settles back, a pop that says "new!".
// Another state name warns once and plays nothing. Driven by a storyboard,
// so it runs on game time and stops with its object.
class ZoomInOutAnimator : public platform::Component {
 public:
  static constexpr std::string_view ZoomInOutState = "ZoomInOutAnimation";

  float PeakScale = 1.4f;
  float Seconds = 0.36f;  // out and back

  // Restarts the state from its beginning.
  void Play(std::string_view stateName);
  bool IsPlaying() const { return _storyboard != nullptr; }

 protected:
  void Awake() override { _restScale = Owner().LocalScale(); }

 private:
  platform::Ref<Storyboard> _storyboard;
  platform::Vector3 _restScale = platform::Vector3::One();
  std::string _warnedState;
};

}  // namespace dots
