#pragma once

#include <cstdint>
#include <string>

namespace dots {

// One dot of a puzzle as drawn: caption, design coordinates and its place in
// the connection order.
struct DotModel {
  // A coordinate that cannot be read puts the dot here, far off screen.
  static constexpr float Unreachable = 3.4028235e38f;

  // Parses the coordinate texts; if either is not a finite number, both
  // coordinates become Unreachable and the failure is logged.
  DotModel(const std::string& xText, const std::string& yText, std::int32_t index, std::string caption);

  std::string Caption;
  float X = 0;
  float Y = 0;
  std::int32_t Index = 0;
};

}  // namespace dots
