#pragma once

#include <string>
#include <vector>

#include "platform/math/Rect.h"

namespace dots::testing {

// The screens a layout must serve: a 4:3 and a 16:10 tablet, a 16:9 screen
// and a 19.5:9 phone, each held sideways and upright.
struct ScreenCase {
  std::string name;
  int width;
  int height;
  // Insets of a phone's notch and rounded corners (left, top, right, bottom)
  // for the side the notch is on when held so.
  float left, top, right, bottom;

  // The safe area in screen pixels (origin bottom-left).
  platform::Rect SafeArea() const {
    return {left, bottom, static_cast<float>(width) - left - right, static_cast<float>(height) - top - bottom};
  }
};

inline std::vector<ScreenCase> ListedScreens() {
  std::vector<ScreenCase> cases = {
      {"4:3 tablet", 2048, 1536, 0, 40, 0, 40},
      {"16:10 tablet", 1920, 1200, 0, 48, 0, 32},
      {"16:9 screen", 1920, 1080, 60, 0, 60, 0},
      {"19.5:9 phone", 2340, 1080, 132, 0, 132, 63},
  };
  const std::size_t landscape = cases.size();
  for (std::size_t i = 0; i < landscape; ++i) {
    const ScreenCase& c = cases[i];
    // Turned upright: the notch goes to the top, the home bar to the bottom.
    cases.push_back({c.name + " upright", c.height, c.width, c.top, c.left, c.bottom, c.right});
  }
  return cases;
}

}  // namespace dots::testing
