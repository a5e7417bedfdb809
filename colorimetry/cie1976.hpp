#pragma once

#include "colorimetry/matrix3.hpp"

// CIE 1976 L*a*b* and L*u*v* (CIE 015:2018, 8.2.1 and 8.2.2), relative to d65_xyz.
namespace colorimetry {

// Exact ratios of CIE 015:2018 rather than the rounded 0.008856 and 903.3.
inline constexpr double cie_epsilon = 216.0 / 24389.0;  // (6/29)^3
inline constexpr double cie_kappa = 24389.0 / 27.0;     // (29/3)^3

// XYZ (white Y = 1) to L*, a*, b*; L* on the scale 0 to 100.
Vec3 xyz_to_lab(const Vec3& xyz) noexcept;

// XYZ (white Y = 1) to L*, u*, v*; L* on the scale 0 to 100. Black (X = Y = Z = 0) has no
// chromaticity; its u* and v* are 0, as 13·L*·(u′ − u′n) gives for L* = 0.
Vec3 xyz_to_luv(const Vec3& xyz) noexcept;

}  // namespace colorimetry
