#pragma once

#include <array>

// Small constexpr 3-vector and 3x3-matrix helpers for the colorimetric transforms. They have
// their own names (mul, not operator*) because argument-dependent lookup on std::array only
// searches namespace std.
namespace tintora::colorimetry {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;  // m[row][column]

// Row times vector, each row summed left to right: m0·v0 + m1·v1 + m2·v2.
constexpr Vec3 mul(const Mat3& m, const Vec3& v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

constexpr double determinant(const Mat3& m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Cofactors over the determinant. Only used on the well-conditioned primaries matrices.
constexpr Mat3 inverse(const Mat3& m)
{
    const double d = determinant(m);
    return {
        {{(m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d,
          (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d},
         {(m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d,
          (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d},
         {(m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d,
          (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d}}};
}

// |a - b| <= tolerance, usable in static_assert.
constexpr bool near(double a, double b, double tolerance)
{
    return (a > b ? a - b : b - a) <= tolerance;
}

}  // namespace tintora::colorimetry
