#pragma once

#include "platform/math/Vector2.h"

namespace dots::ui {

// What UICamera tells the components of the object whose collider a pointer
// is on. A component takes part by also deriving from this; every method has
// an empty default, so it overrides only what it needs. Only live components
// (enabled, on an active object) are told.
class IUIEventReceiver {
 public:
  virtual ~IUIEventReceiver() = default;

  // The pointer went down on the object (true), and later came up (false)
  // wherever it was by then.
  virtual void OnPress(bool /*pressed*/) {}
  // Released over the same collider it pressed, after OnPress(false).
  virtual void OnClick() {}
  // The pressed pointer moved by `delta` screen pixels (y up).
  virtual void OnDrag(platform::Vector2 /*delta*/) {}
  // The pressed pointer left the object's collider, or came back onto it.
  virtual void OnDragOut() {}
  virtual void OnDragOver() {}
  // The mouse, with no button held, came over the object (true) or left it.
  virtual void OnHover(bool /*over*/) {}
};

}  // namespace dots::ui
