#include "colorimetry/rgb_spaces.hpp"

#include "colorimetry/cube_root.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace tintora::colorimetry {
namespace {

constexpr std::uint64_t fraction_bits = 0x000f'ffff'ffff'ffffULL;
constexpr std::uint64_t exponent_of_one = 0x3ff0'0000'0000'0000ULL;

// 2^k and 2^(k/5) for k = 0 to 4.
constexpr double power_of_two[5] = {1.0, 2.0, 4.0, 8.0, 16.0};
constexpr double fifth_root_of_power_of_two[5] = {1.0, 1.1486983549970350068, 1.3195079107728942594,
                                                  1.5157165665103980823, 1.7411011265922482782};

// The fifth root of s = m·2^e, a normal double, m in [1, 2): e = 5q + k with 0 <= k < 5, and
// s^(1/5) = (m·2^k)^(1/5)·2^q. A polynomial guesses m^(1/5) (a fit on [1, 2], within 1.1e-6),
// 2^(k/5) makes it a guess of (m·2^k)^(1/5), and one Halley step for g^5 = a, written as a
// correction, g + g·d/(5·g^5 + 2·d) with d = a − g^5 (exact: a and g^5 are within a factor of
// two), takes it to within about an ulp; the scaling by 2^q is exact.
double fifth_root(double s) noexcept
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    const int q = e >= 0 ? e / 5 : -((4 - e) / 5);
    const int k = e - 5 * q;
    const double m = std::bit_cast<double>((bits & fraction_bits) | exponent_of_one);
    const double a = m * power_of_two[k];
    const double t = m - 1.5;
    double g =
        1.0844706842378378 +
        t * (0.1446010985815642 + t * (-0.038481626692340676 +
                                       t * (0.01531241734839381 + t * (-0.00799919320060096 +
                                                                       t * 0.004309856510111469))));
    g *= fifth_root_of_power_of_two[k];
    const double g2 = g * g;
    const double g5 = g2 * g2 * g;
    const double d = a - g5;
    g += g * d / (5.0 * g5 + 2.0 * d);
    return g * std::bit_cast<double>(static_cast<std::uint64_t>(1023 + q) << 52);
}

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

double twelve_fifths_power(double x) noexcept
{
    // Where x² or the result would leave the normal doubles, and for 0, inf and nan, the library.
    const int biased = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff);
    if (biased < 1023 - 400 || biased > 1023 + 400) {
        return std::pow(x, 2.4);
    }
    const double square = x * x;
    return square * fifth_root(square);
}

double srgb_curve_decode(double c) noexcept
{
    const double a = std::fabs(c);
    if (!(a > 0.04045)) {
        return c / 12.92;  // nan too
    }
    return with_sign_of(c, twelve_fifths_power((a + 0.055) / 1.055));
}

double srgb_curve_encode(double l) noexcept
{
    const double a = std::fabs(l);
    if (!(a > 0.0031308)) {
        return 12.92 * l;  // nan too
    }
    // 1.055·p − 0.055 as p + 0.055·(p − 1): the same number, with p − 1 exact, one rounding
    // fewer in the difference, and 1 for p = 1 (1.055 − 0.055 in doubles is 1 − 2^-53·1.1).
    const double p = five_twelfths_power(a);
    return with_sign_of(l, p + 0.055 * (p - 1.0));
}

double gamma_decode(double c) noexcept
{
    return with_sign_of(c, twelve_fifths_power(std::fabs(c)));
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
