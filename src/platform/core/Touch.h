#pragma once

#include "platform/math/Vector2.h"

namespace dots::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame; positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace dots::platform
