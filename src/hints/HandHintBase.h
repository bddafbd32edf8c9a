#pragma once

#include <functional>
#include <string>

#include "animation/Storyboard.h"
#include "platform/animator/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"

namespace dots {

// An animated hand showing a child what to do. The hint sits on a child of
// a holder object and moves the holder; the hand's animation controller is
// on the hint's object or below it, and its clips call back through named
// events. The owner activates the hint's object before Play and deactivates
// it after Stop; deactivating it stops the hint.
class HandHintBase : public platform::Component {
 public:
  platform::Ref<platform::Animator> Animator;  // the first below the hint's object, found as it wakes
  platform::Ref<platform::SceneObject> InitObject;  // when set, the start point is its world position
  platform::Vector2 InitPosition;
  bool IsLocalPosition = false;  // positions are local to the moved object's parent

  // From Play until the hand's animation has finished or the hint is stopped.
  bool IsAnimating() const { return _isAnimating; }

  virtual void Play() = 0;
  virtual void Stop() = 0;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void Init(platform::Vector2 from, bool isLocalPosition);
  void UpdateInitPosition();
  void UpdatePosition(platform::SceneObject& targetTransform, platform::Vector2 value) const;

  // What the code moves: the hint's parent (its own object when it has none).
  platform::SceneObject& Holder() const;
  // A named event of the hand's clips.
  virtual void OnClipEvent(const std::string& /*name*/) {}
  // The animator's calls, each a no-op without an animator.
  void SetTrigger(const char* name) const;
  void ResetTrigger(const char* name) const;
  void PlayState(const char* name) const;
  static platform::Vector2 WorldPoint(const platform::SceneObject& object);
  // Destroys the move in `storyboard` and begins a linear one from `from` to
  // `to` over `seconds` (in whole milliseconds) on the hint's object.
  void BeginMove(platform::Ref<Storyboard>& storyboard, platform::Vector2 from, platform::Vector2 to, float seconds,
                 std::function<void(platform::Vector2)> tick, std::function<void()> completed);
  static void EndMove(platform::Ref<Storyboard>& storyboard);

  platform::Ref<platform::SceneObject> _initObject;
  bool _isAnimating = false;
};

}  // namespace dots
