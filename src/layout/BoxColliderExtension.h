#pragma once

#include <cstdint>

namespace dots {

// How far a corner-pinned widget's touch area reaches beyond the widget.
enum class BoxColliderExtension : std::int32_t {
  None = 0,
  Equally = 1,               // grown by a part of the widget on every side
  FillCorner = 2,            // grown over the margin towards the screen corner
  EquallyAndFillCorner = 3,  // grown by the margin on every side
};

}  // namespace dots
