#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "widgets/UIChildLockBannerBase.h"

namespace dots {

class DispatcherTimer;
class Storyboard;

// The countdown balloon's behaviour, apart from the toolkit: while a locked
// button is held it counts 3, 2, 1 (a step every 0.7 s, then it stays on 1)
// and the button grows by 15 %; when the hold ends the button shrinks back,
// the balloon shows 3 again, stays MillisecondsBeforeHide, fades for 0.7 s
// and destroys itself. Show, Reattach and Restart all take the given button
// and start afresh. Destroying the balloon puts every button it grew back to
// its own scale at once.
class UIChildLockBannerBalloonBase : public UIChildLockBannerBase {
 public:
  static constexpr int CountdownStartSeconds = 3;
  static constexpr int CountdownStepMilliseconds = 700;
  static constexpr float ZoomedScale = 1.15f;
  static constexpr float ZoomSeconds = 0.1f;
  static constexpr float FadeSeconds = 0.7f;

  platform::Ref<platform::SceneObject> Background;
  platform::Ref<platform::SceneObject> Text;
  // The balloon's scale on a screen DefaultScreenSize.x pixels wide (x is used).
  platform::Vector2 DefaultLocalScale{0.7f, 0.7f};
  platform::Vector2 DefaultScreenSize{960.0f, 540.0f};
  std::int32_t MillisecondsBeforeHide = 2000;

  void Show(UIButtonLockableBase& button) override;
  void Reattach(UIButtonLockableBase& button) override { Show(button); }
  void Restart(UIButtonLockableBase& button) override { Show(button); }
  void Finish() override;

  // The button the balloon belongs to; null when none.
  UIButtonLockableBase* CurrentButton() const { return _currentButton.Get(); }
  // The digit shown now (3, 2 or 1).
  std::uint32_t ShownSeconds() const { return _shownSeconds; }

 protected:
  UIChildLockBannerBalloonBase() = default;

  void Awake() override { Init(); }
  void OnDisable() override { RestoreButtons(); }
  void OnDestroy() override { RestoreButtons(); }

  virtual void Init() = 0;
  virtual void DrawBanner(UIButtonLockableBase& button) = 0;
  virtual void SetSeconds(std::uint32_t seconds) = 0;
  virtual void SetSuffix(std::uint32_t seconds) = 0;
  virtual void MakeRightBottom() = 0;
  virtual void MakeLeftBottom() = 0;
  virtual void MakeLeftTop() = 0;
  virtual void MakeRightTop() = 0;
  virtual void CreateHideAnimation() = 0;

  void StartCountdownSeconds();
  void StopCountdownSeconds();
  void AnimateScaling(platform::SceneObject& ownerButton, bool zoomIn);
  void Kill();
  // Shows the digit and the word for `seconds`.
  void ShowCount(std::uint32_t seconds);

  platform::Ref<Storyboard> _hideStoryboard;
  platform::Ref<Storyboard> _scalingStoryboard;
  platform::Ref<DispatcherTimer> _timerBeforeHide;
  platform::Ref<DispatcherTimer> _countdownTimer;
  platform::Ref<UIButtonLockableBase> _currentButton;
  platform::Vector3 _initScaleOfButton = platform::Vector3::One();

 private:
  struct ScaledButton {
    platform::Ref<platform::SceneObject> button;
    platform::Vector3 initialScale;
  };

  // The button's own scale: taken the first time the balloon grows it.
  platform::Vector3 InitialScaleOf(platform::SceneObject& button);
  void RestoreButtons();

  std::vector<ScaledButton> _scaledButtons;
  platform::Ref<platform::SceneObject> _scalingTarget;
  std::uint32_t _remainingSeconds = CountdownStartSeconds;
  std::uint32_t _shownSeconds = CountdownStartSeconds;
};

}  // namespace dots
