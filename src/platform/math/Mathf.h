#pragma once

#include <cmath>
#include <limits>

namespace dots::platform {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Machine epsilon, not the smallest denormal: it is meant as a usable absolute tolerance.
  static constexpr float Epsilon = std::numeric_limits<float>::epsilon();

  static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
  static constexpr float Min(float a, float b) { return b < a ? b : a; }
  static constexpr float Max(float a, float b) { return a < b ? b : a; }

  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

  // Result is clamped to [0,1]; a degenerate range yields 0 rather than a division by zero.
  static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

  static constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
      return target;
    }
    return current + Sign(target - current) * maxDelta;
  }

  // Wraps v into [0, length); the final check guards against v slightly below 0 rounding up to length.
  static float Repeat(float v, float length) {
    float r = v - std::floor(v / length) * length;
    return r >= length ? 0.0f : Clamp(r, 0.0f, length);
  }

  // Halves round away from zero (2.5 -> 3, -2.5 -> -3).
  static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace dots::platform
