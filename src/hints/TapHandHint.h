#pragma once

#include <string>

#include "animation/Storyboard.h"
#include "hints/HandHintBase.h"
#include "platform/system/TimeSpan.h"

namespace dots {

// The hand appears at the start point, glides to the target and taps it.
// Controller states "hand_Appears", "hand_Taps", "hand_Idle"; clip events
// "Appeared" (the appear clip has ended) and "Finished" (the tap has ended).
class TapHandHint : public HandHintBase {
 public:
  float MovingTimeSeconds = 0.0f;
  platform::Ref<platform::SceneObject> TargetObject;
  platform::Vector2 TargetPosition;

  void Init(platform::Vector2 from, platform::Vector2 to, platform::TimeSpan movingTime, bool isLocalPosition);

  void Play() override;
  void Stop() override;

 protected:
  void Update() override;
  void OnClipEvent(const std::string& name) override;

  platform::Ref<platform::SceneObject> _targetObject;
  platform::Ref<Storyboard> _moveStoryboard;

 private:
  void UpdateTargetPosition();
};

}  // namespace dots
