#pragma once

#include <string>

#include "platform/math/Rect.h"

namespace dots::platform {

// One sprite of a picture's description.
struct SpriteInfo {
  std::string Name;
  // Pixels of the picture, as the description gives it (origin top-left, y downwards).
  ::dots::platform::Rect Rect;
  // Pixels per unit; 0 until set.
  float Size = 0.0f;
};

}  // namespace dots::platform
