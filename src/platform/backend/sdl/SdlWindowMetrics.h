#pragma once

namespace dots::platform {

// The window in SDL's two units: its coordinates (what mouse events use)
// and the drawable pixels (what the screen is). They differ on high-DPI
// displays that scale.
struct SdlWindowMetrics {
  int windowWidth = 1;
  int windowHeight = 1;
  int pixelWidth = 1;
  int pixelHeight = 1;
};

}  // namespace dots::platform
