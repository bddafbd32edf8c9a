#pragma once

#include <functional>

namespace dots {

// Turns an ease-in curve f into the other modes; t is the time progress.
class EasingModes {
 public:
  using Curve = std::function<float(float)>;

  EasingModes() = delete;

  static float EaseIn(float t, const Curve& f);
  static float EaseOut(float t, const Curve& f);
  static float EaseInOut(float t, const Curve& f);
  static float EaseOutIn(float t, const Curve& f);
};

}  // namespace dots
