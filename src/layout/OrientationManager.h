#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Screen.h"

namespace dots {

// Tells whoever listens when the screen turns: checked every frame.
class OrientationManager : public platform::Component {
 public:
  // Raised with the new orientation. Emptied with every engine.
  static platform::Event<platform::ScreenOrientation>& orientationChangedEvent();

  static std::string_view OrientationName(platform::ScreenOrientation orientation);

  // Logs the orientation every frame.
  bool _debugMode = false;

  platform::ScreenOrientation Orientation() const { return _orientation; }

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::ScreenOrientation _orientation = platform::ScreenOrientation::LandscapeLeft;
};

}  // namespace dots
