#pragma once

#include <functional>
#include <string>

#include "animation/Storyboard.h"
#include "hints/HandHintBase.h"
#include "platform/system/TimeSpan.h"

namespace dots {

// The hand presses at the start point, drags to the target (carrying
// ObjectToMove with it) and lets go; ObjectToMove then goes back on its own.
// Controller: triggers "Press" and "Unpress", state "Idle"; clip events
// "Taken" (pressed down), "VisualUnpressed" (lets go), "UnpressFinished".
class DragHandHint : public HandHintBase {
 public:
  platform::Ref<platform::SceneObject> ObjectToMove;
  float MovingTimeSeconds = 0.0f;
  platform::Ref<platform::SceneObject> TargetObject;  // when set, the target point is its world position
  platform::Vector2 TargetPosition;
  float MovingBackTimeSeconds = 0.0f;
  bool NeedMoveObjectBack = true;
  platform::Vector2 AttachPointOffset;  // the hand's offset from the dragged point

  void SetUnpressed(std::function<void()> action) { _unpressed = std::move(action); }
  void SetOnpressed(std::function<void()> action) { _onpressed = std::move(action); }
  void SetStopped(std::function<void()> action) { _stopped = std::move(action); }

  void Init(platform::Vector2 from, platform::Vector2 to, platform::TimeSpan movingTime,
            platform::Ref<platform::SceneObject> objectToMove, bool needMoveBack, platform::TimeSpan movingBackTime,
            platform::Vector2 attachPointOffset, bool isLocalPosition);
  void Init(platform::Vector2 from, platform::Vector2 to, platform::TimeSpan movingTime,
            platform::Ref<platform::SceneObject> objectToMove, bool needMoveBack, platform::TimeSpan movingBackTime,
            bool isLocalPosition);
  void Init(platform::Vector2 from, platform::Vector2 to, platform::TimeSpan movingTime,
            platform::Ref<platform::SceneObject> objectToMove, bool isLocalPosition);

  void Play() override;
  void Stop() override;

 protected:
  void Update() override;
  void OnClipEvent(const std::string& name) override;

  virtual void OnPressed();
  virtual void OnUnpressed();
  virtual void OnStopped();

  platform::Ref<platform::SceneObject> _targetObject;
  platform::Ref<Storyboard> _movingStoryboard;

 private:
  void UpdateTargetPosition();
  void StartMove();
  void OnMoveCompleted();

  std::function<void()> _unpressed;
  std::function<void()> _onpressed;
  std::function<void()> _stopped;
};

}  // namespace dots
