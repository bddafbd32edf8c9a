#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/IUIEventReceiver.h"

namespace dots::ui {

class UIScrollView;

// On an item of a scroll view (with its own collider): presses and drags on
// the item scroll the view. scrollView is the nearest one above the item
// unless set.
class UIDragScrollView : public platform::Component, public IUIEventReceiver {
 public:
  platform::Ref<UIScrollView> scrollView;

  void OnPress(bool pressed) override;
  void OnDrag(platform::Vector2 delta) override;

 private:
  UIScrollView* Target();
};

}  // namespace dots::ui
