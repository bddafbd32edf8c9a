#pragma once

#include <cstdint>

namespace dots {

enum class DotStatus : std::int32_t {
  StatusNone = -1,      // not reachable yet
  StatusTarget = 0,     // the dot to touch next
  StatusSource = 1,     // the last connected dot; its line follows the finger
  StatusConnected = 2,  // connected earlier
};

}  // namespace dots
