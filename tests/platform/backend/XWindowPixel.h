#pragma once

#include <SDL.h>

#include <cstdint>

namespace dots::platform {

// The colour the X server shows at a window's pixel, as 0xRRGGBB, read from
// the server itself (what a person sees, not what SDL drew); -1 when the
// window is not on X or the pixel is outside it.
std::int64_t XWindowPixel(SDL_Window* window, int x, int y);

}  // namespace dots::platform
