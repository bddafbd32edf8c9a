#pragma once

#include "platform/core/EventArgs.h"
#include "platform/math/Vector3.h"

namespace dots {

// A drag on a strip item: this event's movement, x and y in screen pixels as
// the toolkit reports them, z = 0.
struct DragEventArgs : platform::EventArgs {
  platform::Vector3 DeltaPosition;
};

}  // namespace dots
