/*
 * Applies the selected mode to the derived class's curve by looking up a static EasingModes
 * function in a shared table.
 */
#include "animation/EasingFunctionBase.h"

namespace dots {

const std::map<EasingMode, EasingFunctionBase::ModeFunction>& EasingFunctionBase::ModesMap() {
  static const std::map<dots::EasingMode, ModeFunction> modes{
      {dots::EasingMode::EaseIn, &EasingModes::EaseIn},
      {dots::EasingMode::EaseOut, &EasingModes::EaseOut},
      {dots::EasingMode::EaseInOut, &EasingModes::EaseInOut},
      {dots::EasingMode::EaseOutIn, &EasingModes::EaseOutIn},
  };
  return modes;
}

float EasingFunctionBase::FunctionAndMode(float timeProgress) const {
  // The lambda keeps the call to Function virtual and lets the mode call it with a remapped time,
  // such as 1 - t for EaseOut.
  return ModesMap().at(_easingMode)(timeProgress, [this](float t) { return Function(t); });
}

}  // namespace dots
