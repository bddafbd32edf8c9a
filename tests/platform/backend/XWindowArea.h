#pragma once

#include <SDL.h>

namespace dots::platform {

// The area the X server really gave an SDL window, whatever SDL believes;
// empty when the window is not on X. Apart, as Xlib's macros (None, Bool,
// Status) clash with GoogleTest's headers.
SDL_Rect XWindowArea(SDL_Window* window);

}  // namespace dots::platform
