#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace dots::platform {

namespace {

float WrapDegrees(float radians) { return Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f); }

}  // namespace

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // atan2 of the relative rotation stays accurate for tiny angles, where acos(dot) does not.
  Quaternion relative = a.Normalized().Inverse() * b.Normalized();
  float sinHalf = Vector3{relative.x, relative.y, relative.z}.Magnitude();
  return 2.0f * std::atan2(sinHalf, Mathf::Abs(relative.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 unit = axis.Normalized();
  if (unit == Vector3::Zero()) {
    return Identity();
  }
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
  Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
  Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  // Entries of the rotation matrix R = Ry * Rx * Rz that x and y are read from.
  float r02 = 2.0f * (q.x * q.z + q.w * q.y);
  float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float r12 = 2.0f * (q.y * q.z - q.w * q.x);

  float cosX = std::sqrt(r02 * r02 + r22 * r22);
  float xRadians = std::atan2(-r12, cosX);
  float yRadians = 0.0f;
  if (cosX > 1e-6f) {
    yRadians = std::atan2(r02, r22);
  } else {
    // Gimbal lock: y and z turn about the same axis, so y takes all of it.
    float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float r20 = 2.0f * (q.x * q.z - q.w * q.y);
    yRadians = std::atan2(-r20, r00);
  }
  float xDegrees = xRadians * Mathf::Rad2Deg;
  float yDegrees = yRadians * Mathf::Rad2Deg;
  // z is whatever rotation is left, so near gimbal lock the noise in y cannot make the triple inconsistent.
  Quaternion residual = (AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right())).Inverse() * q;
  float zRadians = 2.0f * std::atan2(residual.z, residual.w);
  return {WrapDegrees(xRadians), WrapDegrees(yRadians), WrapDegrees(zRadians)};
}

Quaternion Quaternion::Inverse() const {
  float normSq = Dot(*this, *this);
  if (normSq == 0.0f) {
    return *this;
  }
  return {-x / normSq, -y / normSq, -z / normSq, w / normSq};
}

Quaternion Quaternion::Normalized() const {
  float norm = std::sqrt(Dot(*this, *this));
  if (norm < 1e-12f) {
    return Identity();
  }
  return {x / norm, y / norm, z / norm, w / norm};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = a.Normalized();
  b = b.Normalized();
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {
    b = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) {
    // sin(theta) is too small to divide by; the arc is nearly straight here anyway.
    Quaternion lerped{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return lerped.Normalized();
  }
  float theta = std::acos(cosTheta);
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  Quaternion result{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  return result.Normalized();
}

bool Quaternion::ApproximatelyEqual(Quaternion a, Quaternion b, float tolerance) {
  auto within = [tolerance](Quaternion p, Quaternion q) {
    return Mathf::Abs(p.x - q.x) <= tolerance && Mathf::Abs(p.y - q.y) <= tolerance &&
           Mathf::Abs(p.z - q.z) <= tolerance && Mathf::Abs(p.w - q.w) <= tolerance;
  };
  return within(a, b) || within(a, -b);
}

}  // namespace dots::platform
