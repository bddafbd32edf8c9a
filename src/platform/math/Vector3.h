/*
 * Provides the three-component float vector that the quaternion and matrix code use for positions,
 * axes and scales. Plain operators return new values and the compound assignments are written in
 * terms of them. Vector2 converts in silently, while the way back must be spelled out.
 */
#pragma once

#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace dots::platform {

// Left-handed, y-up: Cross(Right, Up) == Forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
  // Implicit on purpose: 2D game positions flow into 3D transforms all the time.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
  // Explicit because it drops z. It also keeps a mixed Vector3 + Vector2 unambiguous: only the
  // Vector3 operator can accept both operands.
  explicit constexpr operator Vector2() const { return {x, y}; }

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }

  // Vectors too short to have a meaningful direction normalise to zero.
  Vector3 Normalized() const {
    float length = Magnitude();
    // Short vectors must give exactly Zero(), because Quaternion::AngleAxis compares the result
    // with it to detect an unusable axis and fall back to the identity.
    return length > 1e-5f ? Vector3{x / length, y / length, z / length} : Zero();
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The result is perpendicular to both inputs, and zero when they are parallel. Order matters, as
  // swapping the arguments flips the sign: Right x Up has z = 1 * 1 - 0 * 0 = 1, which is Forward,
  // while Up x Right gives -Forward.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component, giving a vector, unlike Dot, which sums the products into
  // one number.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // With t held to [0,1] the result stays on the segment between a and b, apart from rounding.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
  // No check for zero: the caller must make sure s is not 0, as Normalized does with its length
  // threshold.
  friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
  constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
  constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
  // Exact comparison; a NaN component makes a vector unequal even to itself.
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

  friend std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  }
};

}  // namespace dots::platform
