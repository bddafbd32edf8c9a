#pragma once

#include "shell/EntryPointBase.h"

namespace dots {

// The layer between the framework's entry object and a game's own: the place
// of the start page, the navigation controller and the button factories of
// the page and popup layers.
class ApplicationBase : public EntryPointBase {
 protected:
  ApplicationBase() = default;
};

}  // namespace dots
