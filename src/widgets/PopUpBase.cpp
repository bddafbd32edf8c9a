/*
 * Carries a popup from creation to its end. Awake subscribes OnTick and starts the opening
 * routine, and Close either slides the popup out or finishes at once. Both directions use Slide,
 * which pairs an animation that moves the object with one that raises EnableDisableAnimationTick.
 * The completion action waits in _onPopupDestroy until FinishClose or OnDisable takes it,
 * whichever comes first.
 */
#include "widgets/PopUpBase.h"

#include <memory>
#include <utility>

#include "animation/BackEase.h"
#include "animation/DoubleAnimation.h"
#include "animation/Storyboard.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Screen.h"
#include "platform/system/TimeSpan.h"

namespace dots {

using platform::SceneObject;

bool PopUpBase::AnimateOpenClose = true;

namespace {

// The comma expression registers the reset while this constant is initialised, so an engine reset
// puts the flag shared by all popups back to true.
const bool resetWithEngine = (platform::EngineCore::AddClassReset([] { PopUpBase::AnimateOpenClose = true; }), true);

// Open: back easing out with the usual amplitude (drops in, overshoots, settles).
// Close: back easing in with a smaller one (lifts a little, then falls).
constexpr float OpenAmplitude = 1.70158f;
constexpr float CloseAmplitude = 1.0f;

}  // namespace

void PopUpBase::Awake() {
  if (!OnCreate()) return;
  // Subscribed before the routine starts, so the first progress value already reaches OnTick.
  EnableDisableAnimationTick.Add(*this, "OnTick", [this](float value) { OnTick(value); });
  if (AnimateOpenClose && ObjectForOpenCloseAnimation() != nullptr) StartRoutine(OpenRoutine());
}

platform::Routine PopUpBase::OpenRoutine() {
  platform::Ref<SceneObject> moving(ObjectForOpenCloseAnimation());
  // Deactivating the popup's own object would end this routine with it, so
  // such a popup waits above the screen instead.
  const bool carriesPopup = moving.Get() == &Owner() || Owner().IsChildOf(*moving);
  if (carriesPopup) {
    moving->SetLocalPosition(platform::Vector3(moving->LocalPosition().x, SlideHeight(), 0.0f));
  } else {
    moving->SetActive(false);
  }
  // The wait gives the creating code the rest of the frame to configure the popup before it is
  // seen.
  co_await platform::WaitForEndOfFrame();
  // During the wait the object may have been destroyed or Close may have begun; opening then would
  // set a second slide against the closing one.
  if (!AnimateOpenClose || !moving || _closing) co_return;
  moving->SetActive(true);
  AnimateOpen(*moving);
}

float PopUpBase::SlideHeight() const {
  const float scale = Owner().LocalScale().y;
  const float height = static_cast<float>(platform::Screen::Current().Height());
  // Local positions are multiplied by the scale, so the height is divided by it: a 1000 pixel
  // screen at scale 0.5 gives 2000 units. A zero scale skips the division.
  return scale != 0.0f ? height / scale : height;
}

// There is no separate flag: the answer is whether the storyboard last made by Slide still exists.
bool PopUpBase::IsSliding() const { return _slide.Get() != nullptr; }

void PopUpBase::AnimateOpen(SceneObject& objectToMove) {
  objectToMove.SetLocalPosition(platform::Vector3(objectToMove.LocalPosition().x, SlideHeight(), 0.0f));
  Slide(objectToMove, SlideHeight(), 0.0f, true)->Begin();
}

void PopUpBase::AnimateClose(SceneObject& objectToMove) {
  // A popup closed while still opening must lose the first storyboard, or both would write its y.
  // The closing slide then starts from 0, wherever the opening had got to.
  if (Storyboard* opening = _slide.Get()) opening->Stop();
  objectToMove.SetLocalPosition(platform::Vector3(objectToMove.LocalPosition().x, 0.0f, 0.0f));
  Storyboard* storyboard = Slide(objectToMove, 0.0f, -SlideHeight(), false);
  storyboard->Completed.Add(*this, "Closed", [this](platform::Object*, const platform::EventArgs&) { FinishClose(); });
  storyboard->Begin();
}

Storyboard* PopUpBase::Slide(SceneObject& objectToMove, float from, float to, bool opening) {
  auto ease = std::make_shared<BackEase>();
  ease->Amplitude = opening ? OpenAmplitude : CloseAmplitude;
  ease->SetEasingMode(opening ? EasingMode::EaseOut : EasingMode::EaseIn);
  const auto duration = platform::TimeSpan::FromSeconds(SlideSeconds);

  auto move = std::make_shared<DoubleAnimation>();
  move->From = from;
  move->To = to;
  move->Duration = duration;
  move->SetEasingFunction(ease);
  // The tick holds a Ref because the object may be destroyed in mid-slide. Its x is read afresh
  // each time, so only the height is animated.
  platform::Ref<SceneObject> target(&objectToMove);
  move->Tick.Add([target](const AnimationValue& value) {
    if (SceneObject* object = target.Get()) {
      object->SetLocalPosition(platform::Vector3(object->LocalPosition().x, std::get<float>(value), 0.0f));
    }
  });

  auto progress = std::make_shared<DoubleAnimation>();
  progress->From = 0.0f;
  progress->To = 1.0f;
  progress->Duration = duration;
  progress->SetEasingFunction(ease);
  progress->Tick.Add([this, opening](const AnimationValue& value) {
    const float v = std::get<float>(value);
    // Closing runs the same 0 to 1 animation and reverses it here: 0.25 of the way out is reported
    // as 0.75. Back easing overshoots, so handlers can briefly get values outside 0 to 1.
    EnableDisableAnimationTick.Raise(opening ? v : 1.0f - v);
  });

  auto* storyboard = Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(std::move(move));
  storyboard->Children.push_back(std::move(progress));
  _slide = storyboard;
  return storyboard;
}

void PopUpBase::Close(std::function<void()> onComplete) {
  if (_closing) return;
  // Set before anything else runs, so a nested or repeated Close returns at once and its action is
  // dropped.
  _closing = true;
  _onPopupDestroy = std::move(onComplete);
  SceneObject* moving = ObjectForOpenCloseAnimation();
  if (AnimateOpenClose && moving != nullptr) {
    DisableTouches();
    AnimateClose(*moving);
  } else {
    FinishClose();
  }
}

void PopUpBase::FinishClose() {
  // Taken out first: the action deactivates the popup, whose disable handler
  // must not run it a second time.
  std::function<void()> action = std::move(_onPopupDestroy);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly for the later
  // test.
  _onPopupDestroy = nullptr;
  if (action) {
    action();
  } else {
    platform::Object::Destroy(&Owner());
  }
}

// A popup disabled in the middle of its closing slide still runs its action, so the caller is not
// left waiting. After FinishClose there is nothing left to run.
void PopUpBase::OnDisable() {
  std::function<void()> action = std::move(_onPopupDestroy);
  _onPopupDestroy = nullptr;
  if (action) action();
}

void PopUpBase::OnClosedEvent() {
  if (ClosedEvent.HasHandlers()) ClosedEvent.Raise();
}

}  // namespace dots
