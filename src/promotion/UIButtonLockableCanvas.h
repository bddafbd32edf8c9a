#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/CanvasRect.h"
#include "platform/ui/CanvasText.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "widgets/UIButtonLockableBase.h"

namespace dots {

// The lockable button of the canvas UI, for the pages drawn with it: with
// UseChildLock it raises Click only after a continuous hold of
// UnlockHoldMilliseconds; lifting the finger or leaving the button cancels,
// a tap does nothing. While held it grows a little and Countdown (when set)
// shows the seconds left. The widget toolkit's balloon would be drawn under
// the canvas, so ShowBanner starts off here. Without the lock a click acts.
class UIButtonLockableCanvas : public UIButtonLockableBase,
                               public ui::IPointerDownHandler,
                               public ui::IPointerUpHandler,
                               public ui::IPointerExitHandler,
                               public ui::IPointerClickHandler {
 public:
  static constexpr float HeldScale = 1.08f;

  platform::Ref<ui::CanvasText> Countdown;

  UIButtonLockableCanvas() { ShowBanner = false; }

  void OnPointerDown(const ui::PointerEventData& eventData) override;
  void OnPointerUp(const ui::PointerEventData& eventData) override;
  void OnPointerExit(const ui::PointerEventData& eventData) override;
  void OnPointerClick(const ui::PointerEventData& eventData) override;

  bool IsHeld() const { return _pressedButton.Get() == &Owner(); }

 protected:
  void Start() override;
  void Update() override;
  void Press() override;
  void Unpress() override;

 private:
  void ShowCountdown(bool shown);

  double _pressedAt = 0;
  platform::Vector2 _restingSize;
};

}  // namespace dots
