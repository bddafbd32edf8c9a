/*
 * Passes presses and drags on an item to its scroll view, which Target looks up on first need and
 * skips while it is inactive.
 */
#include "platform/ui/UIDragScrollView.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIScrollView.h"

namespace dots::ui {

UIScrollView* UIDragScrollView::Target() {
  // Keeps what it finds; the search runs again only while the Ref is empty.
  if (!scrollView) scrollView = Owner().GetComponentInParent<UIScrollView>();
  UIScrollView* target = scrollView.Get();
  return target != nullptr && target->IsActiveAndEnabled() ? target : nullptr;
}

void UIDragScrollView::OnPress(bool pressed) {
  UIScrollView* target = Target();
  // The view's own object hears it from UICamera already.
  if (target != nullptr && &target->Owner() != &Owner()) target->Press(pressed);
}

void UIDragScrollView::OnDrag(platform::Vector2 delta) {
  UIScrollView* target = Target();
  if (target != nullptr && &target->Owner() != &Owner()) target->Drag(delta);
}

}  // namespace dots::ui
