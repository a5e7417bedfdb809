#include "colorimetry/cie1976.hpp"

#include "colorimetry/cube_root.hpp"
#include "colorimetry/white_point.hpp"

#include <cmath>

namespace tintora::colorimetry {
namespace {

// f(t) = t^(1/3) above ε, else (κ·t + 16)/116; the two pieces meet at t = ε.
double lab_f(double t) noexcept
{
    return t > cie_epsilon ? cube_root(t) : (cie_kappa * t + 16.0) / 116.0;
}

// L* = 116·(Y/Yn)^(1/3) − 16 above ε, else κ·Y/Yn.
double lightness(double y_ratio) noexcept
{
    return y_ratio > cie_epsilon ? 116.0 * cube_root(y_ratio) - 16.0 : cie_kappa * y_ratio;
}

constexpr UvPrime white_uv = uv_prime(d65_xyz);

}  // namespace

Vec3 xyz_to_lab(const Vec3& xyz) noexcept
{
    const double fx = lab_f(xyz[0] / d65_xyz[0]);
    const double fy = lab_f(xyz[1] / d65_xyz[1]);
    const double fz = lab_f(xyz[2] / d65_xyz[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Vec3 xyz_to_luv(const Vec3& xyz) noexcept
{
    const double l = lightness(xyz[1] / d65_xyz[1]);
    if (xyz[0] == 0.0 && xyz[1] == 0.0 && xyz[2] == 0.0) {
        return {l, 0.0, 0.0};
    }
    const UvPrime uv = uv_prime(xyz);
    return {l, 13.0 * l * (uv.u - white_uv.u), 13.0 * l * (uv.v - white_uv.v)};
}

}  // namespace tintora::colorimetry
