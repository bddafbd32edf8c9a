#pragma once

#include <ostream>

#include "platform/math/Vector3.h"

namespace dots::platform {

// Rotation as a unit quaternion. Composition follows the Hamilton product:
// (a * b) applies b first, then a.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // Defaults to identity: an all-zero quaternion is not a rotation and silently collapses transforms.
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Angle in degrees between the two orientations, in [0, 180].
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Degrees; applied z first, then x, then y (q = qy * qx * qz).
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // t outside [0,1] keeps moving along the same (shorter) great arc.
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // q and -q describe the same rotation, so either sign matches.
  static bool ApproximatelyEqual(Quaternion a, Quaternion b, float tolerance = 1e-5f);

  // Each component in [0, 360). Near x = +-90 (gimbal lock) z is reported as 0.
  Vector3 EulerAngles() const;
  Quaternion Inverse() const;
  Quaternion Normalized() const;

  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }

  // Expects a unit quaternion.
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }

  friend constexpr Quaternion operator-(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }
  friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;

  friend std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
  }
};

}  // namespace dots::platform
