#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"
#include "widgets/UIButtonSimpleBase.h"

namespace dots {

class DispatcherTimer;
class UIChildLockBannerBase;

// A button that can demand a continuous hold (the child lock): with
// UseChildLock it raises Click only once it has been held for
// UnlockHoldMilliseconds, while the finger is still down, and shows a
// countdown banner beside itself meanwhile. Without the lock it is a plain
// button. Set the fields in the frame the button is created, before it starts:
//   auto* button = object->AddComponent<UIButtonLockable>();  // or Current->CreateUiButtonLockable(*object)
//   button->UseChildLock = true;
//   button->Click.Add(handler);
// The banner comes from ChildLockTemplate, else from the entry object's.
//
// One banner exists at a time and one lockable button is held at a time;
// that state is shared by every lockable button (and reset with the engine).
class UIButtonLockableBase : public UIButtonSimpleBase {
 public:
  bool UseChildLock = false;
  bool ShowBanner = true;
  platform::Template ChildLockTemplate;
  // The banner's offset from its anchor point, in the button's width (x) and height (y).
  platform::Vector2 ChildLockBannerShift;
  std::int32_t UnlockHoldMilliseconds = 2000;

  // The banner shown now (null when none), the object of the button that
  // last tuned it, and the object of the button being held.
  static UIChildLockBannerBase* CurrentBanner();
  static platform::SceneObject* OwnerOfBanner();
  static platform::SceneObject* PressedButton();

  // Removes the banner at once, without its fade.
  static void DestroyBanners();

 protected:
  UIButtonLockableBase() = default;

  void Start() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;

  virtual void Press() {}
  virtual void Unpress() {}
  virtual void FinishBanner() {}

  // Shows, moves or restarts the shared banner for this button.
  void TuneBanner();
  // Ends whatever this button has under way: its hold and its banner.
  void Cancel();
  // The hold timer and the banner template; done at start, or at the first
  // press of a button whose lock was switched on later.
  void SetUpLock();

  platform::Ref<DispatcherTimer> _unlockTimer;

  static platform::Ref<UIChildLockBannerBase> _currentBanner;
  static platform::Ref<platform::SceneObject> _ownerOfBanner;
  static platform::Ref<platform::SceneObject> _pressedButton;
  // The template the current banner was made from: another button's
  // template makes its own banner in place of moving this one.
  static std::string _currentBannerTemplate;

 private:
  static void ResetSharedState();
  static const bool _resetWithEngine;

  void ShowNewBanner();
  void OnUnlockTick();
};

}  // namespace dots
