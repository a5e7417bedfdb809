#pragma once

#include "colorimetry/matrix3.hpp"

#include <span>

// CIE 1976 L*a*b* and L*u*v* (CIE 015:2018, 8.2.1 and 8.2.2), relative to d65_xyz.
namespace tintora::colorimetry {

// Exact ratios of CIE 015:2018 rather than the rounded 0.008856 and 903.3.
inline constexpr double cie_epsilon = 216.0 / 24389.0;  // (6/29)^3
inline constexpr double cie_kappa = 24389.0 / 27.0;     // (29/3)^3

// CIE 1976 u′ and v′.
struct UvPrime {
    double u;
    double v;
};

// u′ = 4X/(X + 15Y + 3Z), v′ = 9Y/(X + 15Y + 3Z), each times `scale`. The scale joins the
// numerator's constant first, (4·scale)·X/d: u′·100 is then 400·X/d to the last bit, which
// 100·(4·X/d) is not.
constexpr UvPrime uv_prime(const Vec3& xyz, double scale = 1.0) noexcept
{
    const double d = xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2];
    return {4.0 * scale * xyz[0] / d, 9.0 * scale * xyz[1] / d};
}

// XYZ (white Y = 1) to L*, a*, b*; L* on the scale 0 to 100.
Vec3 xyz_to_lab(const Vec3& xyz) noexcept;

// L*, a*, b* of a colour's ratios to its white, X/Xn, Y/Yn, Z/Zn, whatever the white: xyz_to_lab
// is this of XYZ over d65_xyz.
Vec3 lab_of_ratios(const Vec3& ratios) noexcept;

// The ratios X/Xn, Y/Yn, Z/Zn of L*, a*, b*, the inverse of lab_of_ratios: f³ above 6/29, else
// (116·f − 16)/κ, for fy = (L* + 16)/116, fx = fy + a*/500 and fz = fy − b*/200.
Vec3 ratios_of_lab(const Vec3& lab) noexcept;

// The same of many colours at once, the same doubles, into `lab` (as long as `xyz`, and either
// `xyz` itself or apart from it).
void xyz_to_lab(std::span<const Vec3> xyz, std::span<Vec3> lab) noexcept;

// XYZ (white Y = 1) to L*, u*, v*; L* on the scale 0 to 100. Black (X = Y = Z = 0) has no
// chromaticity; its u* and v* are 0, as 13·L*·(u′ − u′n) gives for L* = 0.
Vec3 xyz_to_luv(const Vec3& xyz) noexcept;

}  // namespace tintora::colorimetry
