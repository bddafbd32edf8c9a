#pragma once

namespace dots::platform {

// The empty argument of sender/arguments events.
struct EventArgs {
  static const EventArgs& Empty() {
    static const EventArgs empty;
    return empty;
  }
};

}  // namespace dots::platform
