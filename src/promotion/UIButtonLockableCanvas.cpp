#include "promotion/UIButtonLockableCanvas.h"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "shell/DispatcherTimer.h"

namespace dots {

void UIButtonLockableCanvas::Start() {
  // Canvas elements take the pointers here: no BoxCollider to ask for.
  if (UseChildLock) SetUpLock();
  ShowCountdown(false);
}

void UIButtonLockableCanvas::OnPointerDown(const ui::PointerEventData& /*eventData*/) {
  // A second finger on another locked button waits its turn.
  if (UseChildLock && !_pressedButton) Press();
}

void UIButtonLockableCanvas::OnPointerUp(const ui::PointerEventData& /*eventData*/) {
  if (IsHeld()) Unpress();
}

void UIButtonLockableCanvas::OnPointerExit(const ui::PointerEventData& /*eventData*/) {
  if (IsHeld()) Unpress();
}

void UIButtonLockableCanvas::OnPointerClick(const ui::PointerEventData& /*eventData*/) {
  // A tap never acts on a locked button.
  if (!UseChildLock) HandleUsersAction();
}

void UIButtonLockableCanvas::Press() {
  if (!_unlockTimer) SetUpLock();
  _pressedButton = &Owner();
  _pressedAt = platform::Time::Current().TimeSinceStartAsDouble();
  if (DispatcherTimer* timer = _unlockTimer.Get()) timer->Begin();
  if (auto* rect = Owner().GetComponent<ui::CanvasRect>()) {
    _restingSize = rect->sizeDelta;
    rect->sizeDelta = _restingSize * HeldScale;
  }
  if (ShowBanner) TuneBanner();
  ShowCountdown(true);
}

void UIButtonLockableCanvas::Unpress() {
  _pressedButton = nullptr;
  if (DispatcherTimer* timer = _unlockTimer.Get()) timer->Stop();
  if (auto* rect = Owner().GetComponent<ui::CanvasRect>()) rect->sizeDelta = _restingSize;
  if (ShowBanner && _ownerOfBanner.Get() == &Owner()) DestroyBanners();
  ShowCountdown(false);
}

void UIButtonLockableCanvas::Update() {
  ui::CanvasText* countdown = Countdown.Get();
  if (countdown == nullptr || !IsHeld()) return;
  const double held = platform::Time::Current().TimeSinceStartAsDouble() - _pressedAt;
  const double left = static_cast<double>(UnlockHoldMilliseconds) / 1000.0 - held;
  // Once it has acted the finger may stay down: nothing is left to count.
  const DispatcherTimer* timer = _unlockTimer.Get();
  const bool counting = timer != nullptr && timer->IsEnabled && left > 0;
  countdown->Owner().SetActive(counting);
  if (counting) countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
}

void UIButtonLockableCanvas::ShowCountdown(bool shown) {
  if (ui::CanvasText* countdown = Countdown.Get()) countdown->Owner().SetActive(shown);
}

}  // namespace dots
