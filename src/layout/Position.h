#pragma once

#include <cstdint>

namespace dots {

// A corner (or the middle of a side) of the screen, where a control is placed.
enum class Position : std::int32_t {
  LeftTop = 0,
  RightTop = 1,
  LeftBottom = 2,
  RightBottom = 3,
  LeftMiddle = 4,
  RightMiddle = 5,
};

}  // namespace dots
