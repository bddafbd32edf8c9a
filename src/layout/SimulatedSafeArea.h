#pragma once

#include "platform/core/Component.h"

namespace dots {

// A safe area set by hand, to see on a desktop how layouts keep clear of a
// phone's notch and home bar: insets in screen pixels from each edge, kept
// as the screen is resized. Add it before the scene's layouts, so that it
// is in force when they start.
class SimulatedSafeArea : public platform::Component {
 public:
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  // Sets the screen's safe area from the insets and the current size.
  void Apply();

 protected:
  void Awake() override { Apply(); }
  void Start() override { Apply(); }
  void Update() override;

 private:
  int _width = 0;
  int _height = 0;
};

}  // namespace dots
