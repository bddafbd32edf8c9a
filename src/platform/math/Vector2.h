/*
 * Provides a two-component float vector with the arithmetic, length, angle and interpolation built
 * on it. Operations work on copies and return new values; only the compound assignments change
 * their object, and they do so through the plain operators.
 */
#pragma once

#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"

namespace dots::platform {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  // Enough for comparing lengths, and it avoids the square root that Magnitude takes.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }

  // Vectors too short to have a meaningful direction normalise to zero.
  Vector2 Normalized() const {
    float length = Magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). The threshold also keeps a zero vector from
    // being divided by zero.
    return length > 1e-5f ? Vector2{x / length, y / length} : Zero();
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // The unsigned angle between the two directions, 0 to 180 degrees; 0 when either is too short.
  static float Angle(Vector2 from, Vector2 to) {
    // One square root of the product equals the product of both lengths, so neither vector needs
    // normalising first.
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // The limit applies to the product of the lengths, not to each one, and guards the division
    // below.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, hence
    // the clamp. From (1, 0) to (1, 1) the cosine is about 0.707, giving 45 degrees.
    return std::acos(Mathf::Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // t outside [0,1] extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0), where Lerp stops
  // at (10, 0).
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
  friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
  constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
  constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  // Compares components exactly, without a tolerance, so computed results that differ by rounding
  // are unequal.
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

  friend std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
};

}  // namespace dots::platform
