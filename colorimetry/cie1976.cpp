#include "colorimetry/cie1976.hpp"

#include "colorimetry/cube_root.hpp"
#include "colorimetry/white_point.hpp"

#include <algorithm>
#include <array>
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

Vec3 lab_of_ratios(const Vec3& ratios) noexcept
{
    const double fx = lab_f(ratios[0]);
    const double fy = lab_f(ratios[1]);
    const double fz = lab_f(ratios[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Vec3 xyz_to_lab(const Vec3& xyz) noexcept
{
    // lab_of_ratios of XYZ over the white, written out so that the cube roots inline here.
    const double fx = lab_f(xyz[0] / d65_xyz[0]);
    const double fy = lab_f(xyz[1] / d65_xyz[1]);
    const double fz = lab_f(xyz[2] / d65_xyz[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Vec3 ratios_of_lab(const Vec3& lab) noexcept
{
    const auto ratio = [](double f) {
        return f > 6.0 / 29.0 ? f * f * f : (116.0 * f - 16.0) / cie_kappa;
    };
    const double fy = (lab[0] + 16.0) / 116.0;
    return {ratio(fy + lab[1] / 500.0), ratio(fy), ratio(fy - lab[2] / 200.0)};
}

void xyz_to_lab(std::span<const Vec3> xyz, std::span<Vec3> lab) noexcept
{
    // The steps of xyz_to_lab, a step at a time over up to 128 colours: the polynomial and the
    // Halley step of the cube roots, the longest chain of them, then run as a loop of plain
    // arithmetic over the values, on two at once. Every value goes through the same operations
    // as in xyz_to_lab, in the same order, so the doubles are the same.
    using namespace cube_root_detail;
    constexpr std::size_t block = 128;
    std::array<double, 3 * block> t{};
    std::array<double, 3 * block> root{};
    std::array<int, 3 * block> biased{};
    for (std::size_t start = 0; start < xyz.size(); start += block) {
        const std::size_t count = std::min(block, xyz.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t c = 0; c < 3; ++c) {
                t[3 * i + c] = xyz[start + i][c] / d65_xyz[c];
            }
        }
        for (std::size_t k = 0; k < 3 * count; ++k) {
            biased[k] = biased_exponent(t[k]);
            root[k] = mantissa(t[k]);
        }
        for (std::size_t k = 0; k < 3 * count; ++k) {
            root[k] = mantissa_root(root[k]);
        }
        for (std::size_t k = 0; k < 3 * count; ++k) {
            if (!(t[k] > cie_epsilon)) {
                root[k] = (cie_kappa * t[k] + 16.0) / 116.0;
            } else if (biased[k] == 0 || biased[k] == 0x7ff) {
                root[k] = std::cbrt(t[k]);
            } else {
                root[k] = scaled_root(t[k], biased[k], root[k]);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const double fx = root[3 * i];
            const double fy = root[3 * i + 1];
            const double fz = root[3 * i + 2];
            lab[start + i] = {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
        }
    }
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
