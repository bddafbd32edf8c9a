/*
 * Polls the screen's orientation and raises a shared static event when it differs from the
 * remembered one. Start records the orientation in force, so the first one is not announced as a
 * change.
 */
#include "layout/OrientationManager.h"

#include <string>

#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"

namespace dots {

using platform::ScreenOrientation;

platform::Event<ScreenOrientation>& OrientationManager::orientationChangedEvent() {
  static platform::Event<ScreenOrientation> event;
  // A function-local static is initialised once, so the reset is registered on the first access
  // and not on each one.
  static const bool resetWithEngine = (platform::EngineCore::AddClassReset([] { event.Clear(); }), true);
  (void)resetWithEngine;
  return event;
}

std::string_view OrientationManager::OrientationName(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Portrait:
      return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
  }
  return "Unknown";
}

void OrientationManager::Start() { _orientation = platform::Screen::Current().Orientation(); }

void OrientationManager::Update() {
  const ScreenOrientation current = platform::Screen::Current().Orientation();
  if (_debugMode) platform::Log::Info("Screen.orientation = " + std::string(OrientationName(current)));
  if (current == _orientation) return;
  // Stored before raising, so a handler that calls Orientation() already reads the new value.
  _orientation = current;
  auto& changed = orientationChangedEvent();
  if (changed.HasHandlers()) changed.Raise(current);
}

}  // namespace dots
