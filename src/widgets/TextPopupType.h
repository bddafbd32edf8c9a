#pragma once

#include <cstdint>

namespace dots {

enum class TextPopupType : std::int32_t { FullScreenPopup = 0, CenteredPopup = 1 };

// How a popup's text lines up.
enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

}  // namespace dots
