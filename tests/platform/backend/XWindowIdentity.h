#pragma once

#include <SDL.h>

#include <string>

namespace dots::platform {

// What the desktop reads off an SDL window on X to know it: its class and the
// size of its icon (0 x 0 without one). Empty when the window is not on X.
struct XWindowIdentity {
  std::string windowClass;
  int iconWidth = 0;
  int iconHeight = 0;
};

XWindowIdentity ReadXWindowIdentity(SDL_Window* window);

}  // namespace dots::platform
