#pragma once

#include <cstdint>

namespace dots {

// What a corner-pinned widget's size follows.
enum class ScaleMode : std::int32_t {
  ScreenWidth = 0,
  ScreenHeight = 1,
  MinOfWidthAndHeight = 2,
  MaxOfWidthAndHeight = 3,
  BasedOnOtherWidgetKeepingRatio = 4,
};

}  // namespace dots
