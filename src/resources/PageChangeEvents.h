#pragma once

#include <string_view>

#include "platform/core/Event.h"

namespace dots {

class NavigationControllerBase;

// What loaders that open and close resources per page hear of page changes,
// without knowing the page navigator. The navigator raises both around every
// change of page, passing itself and the two pages' names (the names pages
// are navigated to by; `from` is empty for the first page):
//   Navigating: before the new page is activated and asks for its resources;
//   Navigated: once the old page is deactivated and has given its resources back.
struct PageChangeEvents {
  using Event = platform::Event<NavigationControllerBase*, std::string_view /*from*/, std::string_view /*to*/>;
  static Event Navigating;
  static Event Navigated;
};

}  // namespace dots
