#include "conversion/inverse_converters.hpp"

#include "colorimetry/cie1976.hpp"

#include <cmath>
#include <limits>

namespace tintora::conversion {
namespace {

// IEC 61966-2-1 encoding of one linear component: linear below 0.0031308 (strictly), else
// 1.055·c^(1/2.4) − 0.055.
constexpr double srgb_exponent = 1.0 / 2.4;
static_assert(srgb_exponent == 0.4166666666666667);

double srgb_encode(double c)
{
    if (c < 0.0031308) {
        return 12.92 * c;
    }
    return 1.055 * std::pow(c, srgb_exponent) - 0.055;
}

// The D65 white of the L*a*b* inverse (Y = 100), as this converter states it.
constexpr double lab_white_x = 95.047;
constexpr double lab_white_y = 100.0;
constexpr double lab_white_z = 108.883;

// f = 6/29 is where the cube gives way to the straight line; below it a white component times
// (116·f − 16)/κ, with the exact CIE κ = 24389/27.
constexpr double lab_f_edge = 6.0 / 29.0;
constexpr double lab_x_slope = lab_white_x / colorimetry::cie_kappa;
constexpr double lab_y_slope = lab_white_y / colorimetry::cie_kappa;
constexpr double lab_z_slope = lab_white_z / colorimetry::cie_kappa;
// The same doubles as the seventeen-digit constants these once were.
static_assert(lab_f_edge == 0.20689655172413793);
static_assert(lab_x_slope == 0.10522239534216245);
static_assert(lab_y_slope == 0.11070564598794538);
static_assert(lab_z_slope == 0.12053962852105457);

// The white of the L*u*v* inverse as u′n, v′n, and κ rounded to 903.3, as this converter
// states them.
constexpr double luv_white_u = 0.1978;
constexpr double luv_white_v = 0.4683;
constexpr double luv_kappa = 903.3;

}  // namespace

Triple XYZ_RGB::convert(double X, double Y, double Z) const noexcept
{
    const double x = X / 100;
    const double y = Y / 100;
    const double z = Z / 100;
    // Each row sums its terms left to right in the order written. Rounding makes the order
    // matter in the last bit, which can decide a displayed digit, so the G row keeps its own
    // order (y, z, then x) rather than the x, y, z of the other rows.
    const double r = 3.241 * x - 1.5374 * y - 0.4986 * z;
    const double g = 1.876 * y + 0.0416 * z - 0.9692 * x;
    const double b = 0.0556 * x - 0.204 * y + 1.057 * z;
    return {srgb_encode(r), srgb_encode(g), srgb_encode(b)};
}

Triple Lab_XYZ::convert(double l, double a, double b) const noexcept
{
    const double fy = (l + 16) / 116;
    const double fx = fy + a / 500;
    const double fz = fy - b / 200;
    const double X =
        fx > lab_f_edge ? lab_white_x * std::pow(fx, 3) : lab_x_slope * (116 * fx - 16);
    const double Y =
        fy > lab_f_edge ? lab_white_y * std::pow(fy, 3) : lab_y_slope * (116 * fy - 16);
    const double Z =
        fz > lab_f_edge ? lab_white_z * std::pow(fz, 3) : lab_z_slope * (116 * fz - 16);
    return {X / 100, Y / 100, Z / 100};
}

Triple Luv_XYZ::convert(double l, double u, double v) const noexcept
{
    if (l == 0) {
        return {0, 0, 0};  // black: u* and v* carry no chromaticity at L* = 0
    }
    const double u_prime = u / (13 * l) + luv_white_u;
    const double v_prime = v / (13 * l) + luv_white_v;
    const double Y = l > 8 ? std::pow((l + 16) / 116, 3) : l / luv_kappa;
    const double X = 9 * Y * u_prime / (4 * v_prime);
    const double Z = Y * (12 - 3 * u_prime - 20 * v_prime) / (4 * v_prime);
    return {X, Y, Z};
}

Triple HSV_RGB::convert(double h, double s, double v) const noexcept
{
    if (s == 0) {
        return {v, v, v};
    }
    if (h < 0 || h > 360) {
        h = std::fmod(h, 360.0);  // keeps the dividend's sign
        if (h < 0) {
            h += 360;
        }
    }
    if (!std::isfinite(h)) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan};
    }
    // h is now in [0, 360], so the sector is 0 to 6; 6 only for h = 360, which has f = 0 and
    // gives the colour of hue 0.
    const double i = std::floor(h / 60);
    const double f = (h - 60 * i) / 60;
    const double p = v * (1 - s);
    const double q = v * (1 - f * s);
    const double t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i)) {
    case 0:
    case 6: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

}  // namespace tintora::conversion
