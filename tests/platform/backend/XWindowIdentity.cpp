/*
 * Takes the X11 handles of an SDL window and reads two properties from the X server: the class
 * hint and the start of the icon data. A property that can't be read leaves its default in the
 * result.
 */
#include "XWindowIdentity.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace dots::platform {

XWindowIdentity ReadXWindowIdentity(SDL_Window* window) {
  XWindowIdentity identity;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return identity;
  Display* display = info.info.x11.display;
  const Window x = info.info.x11.window;
  XClassHint hint{};
  if (XGetClassHint(display, x, &hint) != 0) {
    if (hint.res_class != nullptr) identity.windowClass = hint.res_class;
    // Xlib allocated both strings, so both are released, though only the class is copied.
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  // _NET_WM_ICON: width, height, then the pixels; the first two are enough.
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, x, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    if (format == 32 && count == 2) {
      // Xlib hands over format 32 items as unsigned long, even where that is 64 bits wide, so
      // reading them as 32-bit integers would give a wrong height.
      const auto* numbers = reinterpret_cast<const unsigned long*>(data);
      identity.iconWidth = static_cast<int>(numbers[0]);
      identity.iconHeight = static_cast<int>(numbers[1]);
    }
    XFree(data);
  }
  return identity;
}

}  // namespace dots::platform
