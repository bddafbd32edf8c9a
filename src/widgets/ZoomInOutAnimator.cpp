/*
 * Plays a grow-and-return zoom on its object through a storyboard built anew for each Play. Sizes
 * are relative to _restScale, taken in Awake, so a later change of the object's scale is
 * overwritten by the next Play.
 */
#include "widgets/ZoomInOutAnimator.h"

#include <memory>

#include "animation/EasingMode.h"
#include "animation/QuadraticEase.h"
#include "animation/Vector3Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/system/TimeSpan.h"

namespace dots {

void ZoomInOutAnimator::Play(std::string_view stateName) {
  if (stateName != ZoomInOutState) {
    // Remembers only the last unknown name, so repeating it stays silent.
    if (_warnedState != stateName) {
      _warnedState = std::string(stateName);
      platform::Log::Warning("ZoomInOutAnimator on \"" + Owner().Name() + "\" has no state \"" + _warnedState + "\"");
    }
    return;
  }
  if (Storyboard* running = _storyboard.Get()) platform::Object::Destroy(running);
  platform::SceneObject& object = Owner();
  // The run just destroyed may have left the object enlarged.
  object.SetLocalScale(_restScale);

  auto zoom = std::make_shared<Vector3Animation>();
  zoom->From = _restScale;
  zoom->To = _restScale * PeakScale;
  // Half the time, since AutoReverse plays the way back too: 0.18 s out and 0.18 s back by
  // default.
  zoom->Duration = platform::TimeSpan::FromSeconds(Seconds * 0.5);
  zoom->AutoReverse = true;
  auto ease = std::make_shared<QuadraticEase>();
  ease->SetEasingMode(EasingMode::EaseOut);
  zoom->SetEasingFunction(ease);
  platform::Ref<platform::SceneObject> target(&object);
  zoom->Tick.Add([target](const AnimationValue& value) {
    if (platform::SceneObject* o = target.Get()) o->SetLocalScale(std::get<platform::Vector3>(value));
  });

  auto* storyboard = object.AddComponent<Storyboard>();
  storyboard->Children.push_back(zoom);
  const platform::Vector3 rest = _restScale;
  // Ends on the exact rest scale, whatever value the last tick gave.
  storyboard->Completed.Add([target, rest](platform::Object*, const platform::EventArgs&) {
    if (platform::SceneObject* o = target.Get()) o->SetLocalScale(rest);
  });
  _storyboard = storyboard;
  storyboard->Begin();
}

}  // namespace dots
