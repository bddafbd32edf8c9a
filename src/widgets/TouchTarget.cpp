/*
 * Compares the screen with the reference size.
 */
#include "widgets/TouchTarget.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace dots {

float TouchTarget::ScreenScale() {
  const platform::Screen& screen = platform::Screen::Current();
  // The tighter side decides: 960 x 1200 gives 0.5, not 1.
  return std::min(static_cast<float>(screen.Width()) / ReferenceWidth,
                  static_cast<float>(screen.Height()) / ReferenceHeight);
}

}  // namespace dots
