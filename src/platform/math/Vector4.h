/*
 * Provides a four-component float vector, used by the matrix code for homogeneous coordinates.
 * Every operation treats w like the other components, so lengths, sums and scaling include it, and
 * dividing by w is left to the caller.
 */
#pragma once

#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace dots::platform {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  // Pass w = 1 for a point that translation should move, as Matrix4x4::MultiplyPoint does; the
  // default 0 suits directions. Being explicit makes the caller face that choice.
  explicit constexpr Vector4(Vector3 v, float wValue = 0.0f) : x(v.x), y(v.y), z(v.z), w(wValue) {}
  // Drops w without dividing by it, so a projected point has to be divided first.
  explicit constexpr operator Vector3() const { return {x, y, z}; }

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }

  // Vectors too short to have a meaningful direction normalise to zero.
  Vector4 Normalized() const {
    float length = Magnitude();
    // The length covers all four components: (1, 1, 1, 1) has length 2 and becomes 0.5 in each.
    return length > 1e-5f ? Vector4{x / length, y / length, z / length, w / length} : Zero();
  }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  // Subtracting two points with w = 1 leaves w = 0, which is a direction.
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
  // Scaling w as well means a homogeneous point keeps its position: (2, 4, 6, 1) * 2 is (4, 8, 12,
  // 2), which divided by its w is (2, 4, 6) again.
  friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
  friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
  friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
  // Returns the object itself by reference, so assignments can be chained.
  constexpr Vector4& operator+=(Vector4 v) { return *this = *this + v; }
  constexpr Vector4& operator-=(Vector4 v) { return *this = *this - v; }
  constexpr Vector4& operator*=(float s) { return *this = *this * s; }
  constexpr Vector4& operator/=(float s) { return *this = *this / s; }
  friend constexpr bool operator==(const Vector4&, const Vector4&) = default;

  friend std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
  }
};

}  // namespace dots::platform
