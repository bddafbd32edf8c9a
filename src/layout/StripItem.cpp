/*
 * Finds the item's box collider, on waking and again whenever a width is asked for while none is
 * set, so an item can be measured before it wakes.
 */
#include "layout/StripItem.h"

#include "platform/ui/UIWidget.h"

namespace dots {

void StripItem::Awake() {
  if (!BoxCollider) BoxCollider = GetComponent<ui::BoxCollider>();
}

float StripItem::Width() const {
  ui::BoxCollider* collider = BoxCollider.Get();
  if (collider == nullptr) collider = GetComponent<ui::BoxCollider>();
  if (collider == nullptr) return 0.0f;
  if (collider->size.x == 0.0f) {
    if (const ui::UIWidget* widget = collider->Widget())
      return static_cast<float>(widget->width > 0 ? widget->width : 0);
  }
  return collider->size.x;
}

}  // namespace dots
