#pragma once

#include "platform/core/EventArgs.h"

namespace dots {

// A press on a strip item: true when the pointer goes down on it, false when lifted.
struct PressEventArgs : platform::EventArgs {
  bool IsDown = false;
};

}  // namespace dots
