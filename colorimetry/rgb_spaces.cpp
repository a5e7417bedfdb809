#include "colorimetry/rgb_spaces.hpp"

#include "colorimetry/cube_root.hpp"

#include <cmath>

namespace tintora::colorimetry {
namespace {

// sign(c)·f(|c|), the sign taken from the bit so that −0 stays −0 and nan passes.
double with_sign_of(double c, double magnitude) noexcept
{
    return std::signbit(c) ? -magnitude : magnitude;
}

}  // namespace

double five_twelfths_power(double l) noexcept
{
    const double third = cube_root(l);
    return third * std::sqrt(std::sqrt(third));
}

double srgb_curve_decode(double c) noexcept
{
    const double a = std::fabs(c);
    if (!(a > 0.04045)) {
        return c / 12.92;  // nan too
    }
    return with_sign_of(c, std::pow((a + 0.055) / 1.055, 2.4));
}

double srgb_curve_encode(double l) noexcept
{
    const double a = std::fabs(l);
    if (!(a > 0.0031308)) {
        return 12.92 * l;  // nan too
    }
    return with_sign_of(l, 1.055 * five_twelfths_power(a) - 0.055);
}

double gamma_decode(double c) noexcept
{
    return with_sign_of(c, std::pow(std::fabs(c), 2.4));
}

double gamma_encode(double l) noexcept
{
    return with_sign_of(l, five_twelfths_power(std::fabs(l)));
}

Vec3 linear_srgb_to_xyz(const Vec3& rgb) noexcept
{
    return mul(linear_srgb_to_xyz_matrix, rgb);
}

Vec3 xyz_to_linear_srgb(const Vec3& xyz) noexcept
{
    return mul(xyz_to_linear_srgb_matrix, xyz);
}

Vec3 display_p3_to_xyz(const Vec3& rgb) noexcept
{
    return mul(display_p3_to_xyz_matrix,
               {srgb_curve_decode(rgb[0]), srgb_curve_decode(rgb[1]), srgb_curve_decode(rgb[2])});
}

Vec3 xyz_to_display_p3(const Vec3& xyz) noexcept
{
    const Vec3 linear = mul(xyz_to_display_p3_matrix, xyz);
    return {srgb_curve_encode(linear[0]), srgb_curve_encode(linear[1]),
            srgb_curve_encode(linear[2])};
}

Vec3 rec2020_to_xyz(const Vec3& rgb) noexcept
{
    return mul(rec2020_to_xyz_matrix,
               {gamma_decode(rgb[0]), gamma_decode(rgb[1]), gamma_decode(rgb[2])});
}

Vec3 xyz_to_rec2020(const Vec3& xyz) noexcept
{
    const Vec3 linear = mul(xyz_to_rec2020_matrix, xyz);
    return {gamma_encode(linear[0]), gamma_encode(linear[1]), gamma_encode(linear[2])};
}

}  // namespace tintora::colorimetry
