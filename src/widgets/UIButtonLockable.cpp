/*
 * Turns press, click and drag-out events into a plain tap or, with the child lock, a timed hold.
 * Press starts the timer and the banner; a lift or drag-out ends both through Unpress.
 */
#include "widgets/UIButtonLockable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIStretch.h"
#include "shell/DispatcherTimer.h"
#include "widgets/UIChildLockBannerBase.h"

namespace dots {

void UIButtonLockable::OnClick() {
  // A tap never acts on a locked button.
  if (!UseChildLock) HandleUsersAction();
}

void UIButtonLockable::OnPress(bool pressed) {
  if (!UseChildLock) return;
  if (pressed) {
    if (!_pressedButton) Press();
  } else if (_pressedButton.Get() == &Owner()) {
    Unpress();
  }
}

void UIButtonLockable::OnDragOut() {
  if (UseChildLock && _pressedButton.Get() == &Owner()) Unpress();
}

void UIButtonLockable::Press() {
  // Covers a button that started without the lock, or whose timer has gone since.
  if (!_unlockTimer) SetUpLock();
  _pressedButton = &Owner();
  if (DispatcherTimer* timer = _unlockTimer.Get()) timer->Begin();
  TuneBanner();
}

void UIButtonLockable::Unpress() {
  _pressedButton = nullptr;
  if (DispatcherTimer* timer = _unlockTimer.Get()) timer->Stop();
  FinishBanner();
}

void UIButtonLockable::FinishBanner() {
  UIChildLockBannerBase* banner = _currentBanner.Get();
  // The banner may have moved to another button by now, and only its present owner may finish it.
  if (banner == nullptr || _ownerOfBanner.Get() != &Owner()) return;
  if (auto* stretch = Owner().GetComponent<ui::UIStretch>()) stretch->SetEnabled(true);
  banner->Finish();
}

}  // namespace dots
