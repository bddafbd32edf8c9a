#pragma once

#include <map>

#include "animation/EasingMode.h"
#include "animation/EasingModes.h"

namespace dots {

// One easing curve f on [0, 1], written in its ease-in form; the mode decides
// how FunctionAndMode applies it.
class EasingFunctionBase {
 public:
  using ModeFunction = float (*)(float, const EasingModes::Curve&);

  virtual ~EasingFunctionBase() = default;

  dots::EasingMode EasingMode() const { return _easingMode; }
  void SetEasingMode(dots::EasingMode mode) { _easingMode = mode; }

  // The curve f itself, ignoring the mode.
  virtual float Function(float timeProgress) const = 0;

  // The eased value for the current mode. A mode outside the enumeration
  // throws std::out_of_range.
  float FunctionAndMode(float timeProgress) const;

  // Shared by every easing function; built on first use.
  static const std::map<dots::EasingMode, ModeFunction>& ModesMap();

 protected:
  EasingFunctionBase() = default;
  EasingFunctionBase(const EasingFunctionBase&) = default;
  EasingFunctionBase& operator=(const EasingFunctionBase&) = default;

 private:
  dots::EasingMode _easingMode = dots::EasingMode::EaseIn;
};

}  // namespace dots
