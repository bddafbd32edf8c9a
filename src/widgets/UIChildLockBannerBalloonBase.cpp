/*
 * Runs the balloon's life independently of how it is drawn. Show records the button's scale,
 * draws, counts down, grows the button and prepares the fade; Finish stops the count, shrinks the
 * button and starts the wait that leads to the fade and Kill. Buttons that were grown stay listed
 * in _scaledButtons until RestoreButtons resets them, so one balloon can move between several
 * buttons.
 */
#include "widgets/UIChildLockBannerBalloonBase.h"

#include <memory>

#include "animation/DoubleAnimation.h"
#include "animation/Storyboard.h"
#include "platform/system/TimeSpan.h"
#include "shell/DispatcherTimer.h"
#include "widgets/UIButtonLockableBase.h"

namespace dots {

using platform::SceneObject;
using platform::Vector3;

void UIChildLockBannerBalloonBase::Show(UIButtonLockableBase& button) {
  _currentButton = &button;
  // Recorded before AnimateScaling changes the scale.
  _initScaleOfButton = InitialScaleOf(button.Owner());
  DrawBanner(button);
  StartCountdownSeconds();
  AnimateScaling(button.Owner(), true);
  // Comes last and clears any wait or fade left from an earlier Finish on this same balloon.
  CreateHideAnimation();
}

void UIChildLockBannerBalloonBase::Finish() {
  StopCountdownSeconds();
  if (UIButtonLockableBase* button = _currentButton.Get()) AnimateScaling(button->Owner(), false);
  DispatcherTimer* timer = _timerBeforeHide.Get();
  if (timer == nullptr) {
    // Without its panel the balloon cannot fade: it goes at once.
    Kill();
    return;
  }
  // Set again because Init ran in Awake, and MillisecondsBeforeHide may have been changed since.
  // With the defaults the balloon is gone about 2 + 0.7 = 2.7 s after Finish.
  timer->Interval = platform::TimeSpan::FromMilliseconds(MillisecondsBeforeHide);
  timer->Begin();
}

void UIChildLockBannerBalloonBase::ShowCount(std::uint32_t seconds) {
  _shownSeconds = seconds;
  SetSeconds(seconds);
  SetSuffix(seconds);
}

void UIChildLockBannerBalloonBase::StartCountdownSeconds() {
  // A second timer left running would also decrement _remainingSeconds and make the count run too
  // fast.
  if (DispatcherTimer* old = _countdownTimer.Get()) {
    old->Stop();
    platform::Object::Destroy(old);
  }
  ShowCount(CountdownStartSeconds);
  _remainingSeconds = CountdownStartSeconds;
  auto* timer = Owner().AddComponent<DispatcherTimer>();
  _countdownTimer = timer;
  timer->Interval = platform::TimeSpan::FromMilliseconds(CountdownStepMilliseconds);
  timer->IsLooped = true;
  timer->Tick.Add(*this, "Countdown", [this, timer](platform::Object*, const platform::EventArgs&) {
    // The counter is unsigned and stops at 1. From 3, the tick at 0.7 s shows 2 and the tick at
    // 1.4 s shows 1 and stops the timer.
    if (_remainingSeconds > 1) --_remainingSeconds;
    ShowCount(_remainingSeconds);
    if (_remainingSeconds <= 1) timer->Stop();
  });
  timer->Begin();
}

void UIChildLockBannerBalloonBase::StopCountdownSeconds() {
  if (DispatcherTimer* timer = _countdownTimer.Get()) {
    timer->Stop();
    platform::Object::Destroy(timer);
  }
  _countdownTimer = nullptr;
  ShowCount(CountdownStartSeconds);
}

// A button already listed returns its first recorded scale, even in mid-zoom. Otherwise a button
// of scale 2 pressed again at 2.3 would take 2.3 as its own size and grow to 2.645.
Vector3 UIChildLockBannerBalloonBase::InitialScaleOf(SceneObject& button) {
  for (const ScaledButton& scaled : _scaledButtons) {
    if (scaled.button.Get() == &button) return scaled.initialScale;
  }
  _scaledButtons.push_back(ScaledButton{&button, button.LocalScale()});
  return button.LocalScale();
}

void UIChildLockBannerBalloonBase::AnimateScaling(SceneObject& ownerButton, bool zoomIn) {
  // A zoom of the same button replaces the one under way; another button's
  // shrink runs to its end.
  if (Storyboard* running = _scalingStoryboard.Get(); running != nullptr && _scalingTarget.Get() == &ownerButton) {
    running->Stop();
  }
  // Relative to the button's own scale, so a scaled button comes back to its size.
  const Vector3 initial = InitialScaleOf(ownerButton);
  auto animation = std::make_shared<DoubleAnimation>();
  animation->From = zoomIn ? 1.0f : ZoomedScale;
  animation->To = zoomIn ? ZoomedScale : 1.0f;
  animation->Duration = platform::TimeSpan::FromSeconds(ZoomSeconds);
  platform::Ref<SceneObject> target(&ownerButton);
  animation->Tick.Add([target, initial](const AnimationValue& value) {
    if (SceneObject* button = target.Get()) button->SetLocalScale(initial * std::get<float>(value));
  });
  // The storyboard sits on the balloon's object, not the button's, so it goes away with the
  // balloon.
  auto* storyboard = Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(std::move(animation));
  _scalingStoryboard = storyboard;
  _scalingTarget = target;
  storyboard->Begin();
}

void UIChildLockBannerBalloonBase::Kill() {
  // Stopped first so that no further tick overwrites the scale RestoreButtons sets when the object
  // is torn down.
  if (Storyboard* scaling = _scalingStoryboard.Get()) scaling->Stop();
  _scalingStoryboard = nullptr;
  platform::Object::Destroy(&Owner());
}

void UIChildLockBannerBalloonBase::RestoreButtons() {
  for (const ScaledButton& scaled : _scaledButtons) {
    if (SceneObject* button = scaled.button.Get()) button->SetLocalScale(scaled.initialScale);
  }
  // Both OnDisable and OnDestroy come here; with the list emptied, the second call does nothing.
  _scaledButtons.clear();
}

}  // namespace dots
