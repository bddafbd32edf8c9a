#pragma once

#include <cstdint>

namespace dots {

enum class PointerActionEnum : std::int32_t {
  Down = 0,  // went down inside the area in this frame
  Up = 1,    // lifted or cancelled (touch); released or left the area (mouse)
  Move = 2,  // still down; moved or stayed still
};

}  // namespace dots
