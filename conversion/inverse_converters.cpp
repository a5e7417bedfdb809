#include "conversion/inverse_converters.hpp"

#include <cmath>
#include <limits>

namespace conversion {
namespace {

// IEC 61966-2-1 encoding of one linear component: linear below 0.0031308 (strictly), else
// 1.055·c^(1/2.4) − 0.055.
double srgb_encode(double c)
{
    if (c < 0.0031308) {
        return 12.92 * c;
    }
    return 1.055 * std::pow(c, 0.4166666666666667) - 0.055;
}

constexpr double six_over_29 = 0.20689655172413793;

}  // namespace

Triple XYZ_RGB::convert(double X, double Y, double Z) const noexcept
{
    const double x = X / 100;
    const double y = Y / 100;
    const double z = Z / 100;
    const double r = 3.241 * x - 1.5374 * y - 0.4986 * z;
    const double g = 1.876 * y + 0.0416 * z - 0.9692 * x;
    const double b = 0.0556 * x - 0.204 * y + 1.057 * z;
    return {srgb_encode(r), srgb_encode(g), srgb_encode(b)};
}

Triple Lab_XYZ::convert(double l, double a, double b) const noexcept
{
    // The linear-branch factors are Xn, Yn and Zn over the exact κ = 24389/27.
    const double fy = (l + 16) / 116;
    const double fx = fy + a / 500;
    const double fz = fy - b / 200;
    const double X = fx > six_over_29 ? 95.047 * std::pow(fx, 3) :
                                        0.10522239534216245 * (116 * fx - 16);
    const double Y = fy > six_over_29 ? 100 * std::pow(fy, 3) :
                                        0.11070564598794538 * (116 * fy - 16);
    const double Z = fz > six_over_29 ? 108.883 * std::pow(fz, 3) :
                                        0.12053962852105457 * (116 * fz - 16);
    return {X / 100, Y / 100, Z / 100};
}

Triple Luv_XYZ::convert(double l, double u, double v) const noexcept
{
    if (l == 0) {
        return {0, 0, 0};  // black: u* and v* carry no chromaticity at L* = 0
    }
    const double u_prime = u / (13 * l) + 0.1978;
    const double v_prime = v / (13 * l) + 0.4683;
    const double Y = l > 8 ? std::pow((l + 16) / 116, 3) : l / 903.3;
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
    case 6:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

}  // namespace conversion
