/*
 * Gets a window's X11 handles from SDL, then asks the X server itself for the window's position
 * and size.
 */
#include "XWindowArea.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace dots::platform {

SDL_Rect XWindowArea(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before filling the struct, so it must be set first.
  SDL_VERSION(&info.version);
  XWindowAttributes attributes{};
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
    return SDL_Rect{};
  }
  return SDL_Rect{attributes.x, attributes.y, attributes.width, attributes.height};
}

}  // namespace dots::platform
