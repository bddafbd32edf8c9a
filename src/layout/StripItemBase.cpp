/*
 * Turns the toolkit's drags and presses into DragEvent and PressEvent with the item as sender; no
 * arguments are built while an event has no handlers.
 */
#include "layout/StripItemBase.h"

namespace dots {

void StripItemBase::OnDragEvent(platform::Vector3 deltaPosition) {
  if (!DragEvent.HasHandlers()) return;
  DragEventArgs args;
  args.DeltaPosition = deltaPosition;
  DragEvent.Raise(this, args);
}

void StripItemBase::OnPressEvent(bool isDown) {
  if (!PressEvent.HasHandlers()) return;
  PressEventArgs args;
  args.IsDown = isDown;
  PressEvent.Raise(this, args);
}

void StripItemBase::OnDrag(platform::Vector2 delta) { OnDragEvent({delta.x, delta.y, 0.0f}); }

void StripItemBase::OnPress(bool isDown) { OnPressEvent(isDown); }

}  // namespace dots
