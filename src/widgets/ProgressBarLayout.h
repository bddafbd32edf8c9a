#pragma once

#include <cstdint>

namespace dots {

// The screen edge a progress bar keeps to.
enum class ProgressBarLayout : std::int32_t {
  TopOfScreen = 0,
  BottomOfScreen = 1,
};

}  // namespace dots
