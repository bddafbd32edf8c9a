#pragma once

#include "platform/ui/IUIEventReceiver.h"
#include "widgets/UIButtonLockableBase.h"

namespace dots {

// The lockable button bound to the toolkit's press, click and drag-out
// notifications (the object needs a widget and a BoxCollider):
//   auto* button = object->AddComponent<UIButtonLockable>();
//   button->UseChildLock = true;  // now: it must be set before the button starts
//   button->Click.Add(handler);
// With the lock, a press starts the hold, grows the button and shows the
// countdown balloon at once; lifting or dragging out cancels; a second
// finger on another lockable button is ignored while one is held.
class UIButtonLockable : public UIButtonLockableBase, public ui::IUIEventReceiver {
 public:
  void OnPress(bool pressed) override;
  void OnClick() override;
  void OnDragOut() override;

 protected:
  void Press() override;
  void Unpress() override;
  void FinishBanner() override;
};

}  // namespace dots
