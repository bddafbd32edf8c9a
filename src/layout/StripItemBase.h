#pragma once

#include "layout/DragEventArgs.h"
#include "layout/PressEventArgs.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots {

// One item of a scrolling strip (StripManager): it reports the drags and
// presses of the pointer on itself, and the manager listens to every item.
// The sender of both events is the item.
class StripItemBase : public platform::Component {
 public:
  platform::Event<platform::Object*, const DragEventArgs&> DragEvent;
  platform::Event<platform::Object*, const PressEventArgs&> PressEvent;

  // The item's width in the strip's local units.
  virtual float Width() const = 0;

  virtual void OnDragEvent(platform::Vector3 deltaPosition);
  virtual void OnPressEvent(bool isDown);
  // The toolkit's notifications: a drag by `delta` screen pixels, a press or release.
  virtual void OnDrag(platform::Vector2 delta);
  virtual void OnPress(bool isDown);
};

}  // namespace dots
