/*
 * Runs the hold that unlocks a child-locked button, and the one banner that all lockable buttons
 * share. SetUpLock prepares a one-shot timer, TuneBanner shows, moves or restarts the banner, and
 * OnUnlockTick performs the action once the hold has lasted long enough. The pressed button, the
 * banner and its owner are static, so code that ends a hold first checks that it belongs to this
 * button.
 */
#include "widgets/UIButtonLockableBase.h"

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/core/EngineCore.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/system/TimeSpan.h"
#include "shell/DispatcherTimer.h"
#include "shell/EntryPointBase.h"
#include "widgets/UIChildLockBannerBase.h"

namespace dots {

using platform::SceneObject;

platform::Ref<UIChildLockBannerBase> UIButtonLockableBase::_currentBanner;
platform::Ref<SceneObject> UIButtonLockableBase::_ownerOfBanner;
platform::Ref<SceneObject> UIButtonLockableBase::_pressedButton;
std::string UIButtonLockableBase::_currentBannerTemplate;

// The value is unused; its initialiser registers ResetSharedState, so the shared state does not
// outlive an engine reset.
const bool UIButtonLockableBase::_resetWithEngine =
    (platform::EngineCore::AddClassReset(&UIButtonLockableBase::ResetSharedState), true);

void UIButtonLockableBase::ResetSharedState() {
  _currentBanner = nullptr;
  _ownerOfBanner = nullptr;
  _pressedButton = nullptr;
  _currentBannerTemplate.clear();
}

UIChildLockBannerBase* UIButtonLockableBase::CurrentBanner() { return _currentBanner.Get(); }
SceneObject* UIButtonLockableBase::OwnerOfBanner() { return _ownerOfBanner.Get(); }
SceneObject* UIButtonLockableBase::PressedButton() { return _pressedButton.Get(); }

void UIButtonLockableBase::Start() {
  WarnIfUntouchable("UIButtonLockable");
  if (UseChildLock) SetUpLock();
}

void UIButtonLockableBase::SetUpLock() {
  // A template set on the button itself wins over the entry object's.
  if (!ChildLockTemplate && EntryPointBase::Current) ChildLockTemplate = EntryPointBase::Current->ChildLockTemplate;
  DispatcherTimer* timer = Owner().GetComponent<DispatcherTimer>();
  // An existing timer is reused, so a second call does not add another.
  if (timer == nullptr) timer = Owner().AddComponent<DispatcherTimer>();
  _unlockTimer = timer;
  timer->Interval = platform::TimeSpan::FromMilliseconds(UnlockHoldMilliseconds);
  timer->IsLooped = false;
  timer->Tick.Add(*this, "UnlockTick", [this](platform::Object*, const platform::EventArgs&) { OnUnlockTick(); });
}

void UIButtonLockableBase::OnUnlockTick() {
  HandleUsersAction();
  // _pressedButton is left alone here: the finger may still be down, and the lift clears it
  // through Unpress.
  if (DispatcherTimer* timer = _unlockTimer.Get()) timer->Stop();
  DestroyBanners();
}

void UIButtonLockableBase::TuneBanner() {
  SceneObject* self = &Owner();
  UIChildLockBannerBase* banner = _currentBanner.Get();
  if (banner == nullptr) {
    if (ShowBanner) ShowNewBanner();
  } else if (_ownerOfBanner.Get() != self) {
    if (ShowBanner) {
      // A banner can move to another button only if that button's template has the same name;
      // otherwise it is replaced.
      if (ChildLockTemplate.Name() != _currentBannerTemplate) {
        DestroyBanners();
        ShowNewBanner();
      } else {
        banner->Reattach(*this);
      }
    }
  } else {
    banner->Restart(*this);
  }
  // Set last, because DestroyBanners clears the owner.
  _ownerOfBanner = self;
}

void UIButtonLockableBase::ShowNewBanner() {
  if (!ChildLockTemplate) {
    platform::Log::Warning("UIButtonLockable on \"" + Owner().Name() +
                           "\" has no ChildLockTemplate (nor has the entry object): the hold shows no banner.");
    return;
  }
  SceneObject* copy = SceneObjectExtendetMethods::AddChild(&Owner(), ChildLockTemplate, true);
  auto* banner = copy != nullptr ? copy->GetComponent<UIChildLockBannerBase>() : nullptr;
  if (banner == nullptr) {
    platform::Log::Error("Child lock template \"" + ChildLockTemplate.Name() +
                         "\" has no UIChildLockBannerBase component on its root: the hold shows no banner.");
    // The copy already hangs on the button and would stay there without a banner to remove it.
    SceneObjectExtendetMethods::Destroy(copy);
    return;
  }
  _currentBanner = banner;
  _currentBannerTemplate = ChildLockTemplate.Name();
  banner->Show(*this);
}

void UIButtonLockableBase::DestroyBanners() {
  if (UIChildLockBannerBase* banner = _currentBanner.Get()) {
    SceneObject& object = banner->Owner();
    // Switched off first, so it is out of sight even if the removal comes later.
    object.SetActive(false);
    SceneObjectExtendetMethods::Destroy(&object);
  }
  _currentBanner = nullptr;
  _ownerOfBanner = nullptr;
  _currentBannerTemplate.clear();
}

void UIButtonLockableBase::Cancel() {
  if (!UseChildLock) return;
  // Only what this button has under way: another button's hold goes on.
  if (_pressedButton.Get() == &Owner()) Unpress();
  // Comes after Unpress, because FinishBanner needs the owner still set to turn the button's
  // stretch back on. It also removes a banner that is still finishing after the lift.
  if (_ownerOfBanner.Get() == &Owner()) DestroyBanners();
}

void UIButtonLockableBase::OnDisable() { Cancel(); }

void UIButtonLockableBase::OnApplicationFocus(bool hasFocus) {
  // A hold must not run out and act while the application is out of focus.
  if (!hasFocus) Cancel();
}

}  // namespace dots
