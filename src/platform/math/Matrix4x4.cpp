/*
 * Builds, inverts and applies 4x4 transforms stored column by column. TRS writes the array
 * directly, the products go through the (row, col) accessor, and Inverse reads the array as if it
 * were row-major.
 */
#include "platform/math/Matrix4x4.h"

namespace dots::platform {

// Each rotated and scaled basis vector becomes one column, with the position as the fourth. The
// rotation must be of unit length, since a longer or shorter one would distort the axes.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Vector3 xAxis = rotation * Vector3::Right() * scale.x;
  Vector3 yAxis = rotation * Vector3::Up() * scale.y;
  Vector3 zAxis = rotation * Vector3::Forward() * scale.z;
  // The identity default supplies m[3], m[7], m[11] = 0 and m[15] = 1, the bottom row that
  // MultiplyPoint3x4 assumes.
  Matrix4x4 result;
  result.m[0] = xAxis.x;
  result.m[1] = xAxis.y;
  result.m[2] = xAxis.z;
  result.m[4] = yAxis.x;
  result.m[5] = yAxis.y;
  result.m[6] = yAxis.z;
  result.m[8] = zAxis.x;
  result.m[9] = zAxis.y;
  result.m[10] = zAxis.z;
  result.m[12] = position.x;
  result.m[13] = position.y;
  result.m[14] = position.z;
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  Vector4 h = *this * Vector4{point, 1.0f};
  // For a TRS matrix w is 1 and the division changes nothing; it matters for projective matrices,
  // where w must not be 0.
  return Vector3{h.x, h.y, h.z} / h.w;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Works on the array read row-major, i.e. on the transpose; inverse and transpose commute,
  // so writing the result back the same way gives the inverse of this matrix.
  // Doubles keep the cofactor sums from cancelling badly.
  double a[4][4];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = static_cast<double>(m[r * 4 + c]);
    }
  }
  // The s values are the 2x2 determinants of the first two rows and the c values those of the last
  // two, numbered by column pair: 01, 02, 03, 12, 13, 23. Both the determinant and the cofactors
  // reuse them.
  double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

  // Pairs each s with the c of the two remaining columns. For a diagonal of 2, 4, 5, 1, s0 = 8 and
  // c5 = 5 give det = 40.
  double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // The test is exact: a nearly singular matrix is still inverted and may give very large entries.
  if (det == 0.0) {
    return Zero();
  }

  // The adjugate, that is, the cofactors already transposed. In the diagonal example b[0][0] = 4 *
  // 5 = 20, and 20 / 40 gives the expected 0.5.
  double b[4][4] = {
      {a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3, -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3,
       a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3, -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3},
      {-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1, a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1,
       -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1, a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1},
      {a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0, -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0,
       a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0, -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0},
      {-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0, a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0,
       -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0, a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0},
  };

  double invDet = 1.0 / det;
  Matrix4x4 result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      result.m[r * 4 + c] = static_cast<float>(b[r][c] * invDet);
    }
  }
  return result;
}

// Applied to a column vector, the product performs b first and then a. Writing to a separate
// result keeps the operands intact while they are read, so m = m * n works.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result = Matrix4x4::Zero();
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        sum += a(row, k) * b(k, col);
      }
      result(row, col) = sum;
    }
  }
  return result;
}

// The fourth column is weighted by v.w, so translation moves points (w = 1) and leaves directions
// (w = 0) alone.
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace dots::platform
