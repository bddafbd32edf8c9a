/*
 * Derives the other modes by mirroring an ease-in curve or joining two half-size copies of it.
 */
#include "animation/EasingModes.h"

namespace dots {

float EasingModes::EaseIn(float t, const Curve& f) { return f(t); }

float EasingModes::EaseOut(float t, const Curve& f) { return 1.0f - f(1.0f - t); }

float EasingModes::EaseInOut(float t, const Curve& f) {
  // With f = t², t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 0.75 / 2 + 0.5 = 0.875.
  if (t < 0.5f) return EaseIn(2.0f * t, f) * 0.5f;
  return EaseOut((t - 0.5f) * 2.0f, f) * 0.5f + 0.5f;
}

float EasingModes::EaseOutIn(float t, const Curve& f) {
  if (t < 0.5f) return EaseOut(2.0f * t, f) * 0.5f;
  return EaseIn((t - 0.5f) * 2.0f, f) * 0.5f + 0.5f;
}

}  // namespace dots
