#pragma once

#include <cstdint>

namespace dots {

// How a curve defined in its ease-in form is applied over the time progress.
enum class EasingMode : std::int32_t {
  EaseIn = 0,
  EaseOut = 1,
  EaseInOut = 2,
  EaseOutIn = 3,
};

}  // namespace dots
