#pragma once

namespace dots {

// How big a tappable target must be for small fingers: 80 px on the
// 1920 x 1200 reference screen (about 9 mm on a 10-inch tablet), scaled with
// the screen.
struct TouchTarget {
  static constexpr float ReferenceWidth = 1920.0f;
  static constexpr float ReferenceHeight = 1200.0f;
  static constexpr float MinimumReferencePixels = 80.0f;

  // The screen against the reference, fitted evenly.
  static float ScreenScale();
  // The smallest side a collider may have on this screen, in pixels.
  static float MinimumSize() { return MinimumReferencePixels * ScreenScale(); }
};

}  // namespace dots
