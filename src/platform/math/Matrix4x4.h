#pragma once

#include <ostream>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace dots::platform {

// Column-major: element (row, col) lives at m[col * 4 + row]; vectors are columns (M * v).
struct Matrix4x4 {
  // Defaults to identity so an untouched transform is a no-op rather than a collapse to the origin.
  float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

  static constexpr Matrix4x4 Identity() { return {}; }
  static constexpr Matrix4x4 Zero() {
    Matrix4x4 result;
    for (float& element : result.m) {
      element = 0.0f;
    }
    return result;
  }

  // Scale first, then rotate, then translate.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

  constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Applies the projective row too and divides by the resulting w.
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine transforms only: the bottom row is taken as (0, 0, 0, 1).
  constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Ignores translation, for directions and offsets.
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  // A singular matrix yields the all-zero matrix.
  Matrix4x4 Inverse() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

  friend std::ostream& operator<<(std::ostream& os, const Matrix4x4& matrix) {
    for (int row = 0; row < 4; ++row) {
      os << (row == 0 ? "[" : " ") << matrix(row, 0) << ", " << matrix(row, 1) << ", " << matrix(row, 2) << ", "
         << matrix(row, 3) << (row == 3 ? "]" : ";");
    }
    return os;
  }
};

}  // namespace dots::platform
