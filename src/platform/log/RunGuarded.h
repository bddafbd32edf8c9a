#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace dots::platform {

// The engine boundary: a fault thrown by game code is written to the log at
// error level and the frame goes on. `describe` names the place and is only
// called on a fault, so the normal path costs nothing.
template <class Body, class Describe>
void RunGuarded(Body&& body, Describe&& describe) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& e) {
    try {
      Log::Error(std::string(describe()) + ": " + e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      Log::Error(std::string(describe()) + ": unknown exception");
    } catch (...) {
    }
  }
}

}  // namespace dots::platform
