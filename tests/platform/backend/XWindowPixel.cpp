#include "XWindowPixel.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace dots::platform {

std::int64_t XWindowPixel(SDL_Window* window, int x, int y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  Display* display = info.info.x11.display;
  XSync(display, False);
  // Read from the root window, which is always viewable: a window's own
  // image fails (and Xlib's error ends the process) while it is unmapped.
  const Window root = DefaultRootWindow(display);
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XWindowAttributes screen{};
  if (!XTranslateCoordinates(display, info.info.x11.window, root, x, y, &rootX, &rootY, &child) ||
      XGetWindowAttributes(display, root, &screen) == 0 || rootX < 0 || rootY < 0 || rootX >= screen.width ||
      rootY >= screen.height) {
    return -1;
  }
  XImage* image = XGetImage(display, root, rootX, rootY, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return -1;
  const std::int64_t pixel = static_cast<std::int64_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return pixel;
}

}  // namespace dots::platform
