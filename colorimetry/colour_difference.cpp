#include "colorimetry/colour_difference.hpp"

#include "colorimetry/polar.hpp"

#include <cmath>
#include <numbers>

namespace colorimetry {
namespace {

constexpr double radians_per_degree = std::numbers::pi / 180.0;

double cos_degrees(double degrees) noexcept
{
    return std::cos(degrees * radians_per_degree);
}

double sin_degrees(double degrees) noexcept
{
    return std::sin(degrees * radians_per_degree);
}

double square(double x) noexcept
{
    return x * x;
}

constexpr double pow25_7 = 6103515625.0;  // 25^7, exact

// √(C^7 / (C^7 + 25^7)), the chroma term of G and of RC.
double chroma_weight(double mean_chroma) noexcept
{
    const double c7 = std::pow(mean_chroma, 7.0);
    return std::sqrt(c7 / (c7 + pow25_7));
}

}  // namespace

double delta_e_76(const Vec3& reference, const Vec3& sample) noexcept
{
    return std::sqrt(square(reference[0] - sample[0]) + square(reference[1] - sample[1]) +
                     square(reference[2] - sample[2]));
}

double delta_e_94(const Vec3& reference, const Vec3& sample) noexcept
{
    constexpr double k1 = 0.045;
    constexpr double k2 = 0.015;
    const double c1 = to_polar(reference)[1];
    const double c2 = to_polar(sample)[1];
    const double delta_l = reference[0] - sample[0];
    const double delta_c = c1 - c2;
    double delta_h_squared =
        square(reference[1] - sample[1]) + square(reference[2] - sample[2]) - square(delta_c);
    if (delta_h_squared < 0.0) {
        delta_h_squared = 0.0;  // below 0 only by rounding, where the hues (nearly) agree
    }
    const double s_c = 1.0 + k1 * c1;
    const double s_h = 1.0 + k2 * c1;
    return std::sqrt(square(delta_l) + square(delta_c / s_c) + delta_h_squared / square(s_h));
}

double delta_e_2000(const Vec3& first, const Vec3& second) noexcept
{
    const auto [l1, a1, b1] = first;
    const auto [l2, a2, b2] = second;

    // Eq. 2 to 7: a′ stretched by 1 + G, then C′ and h′ (0 to below 360; 0 for a′ = b* = 0).
    const double mean_c = (to_polar(first)[1] + to_polar(second)[1]) / 2.0;
    const double g = 0.5 * (1.0 - chroma_weight(mean_c));
    const double a1_prime = (1.0 + g) * a1;
    const double a2_prime = (1.0 + g) * a2;
    const Vec3 polar1 = to_polar({l1, a1_prime, b1});
    const Vec3 polar2 = to_polar({l2, a2_prime, b2});
    const double c1 = polar1[1];
    const double h1 = polar1[2];
    const double c2 = polar2[1];
    const double h2 = polar2[2];
    const bool no_hue = c1 == 0.0 || c2 == 0.0;
    // Points exactly opposite each other, on one line through the origin on either side of it,
    // have hues exactly 180° apart; the hues as rounded can miss that by an ulp either way, and
    // the mean hue would jump by 180°. For such points (a′ = −a′ and b* = −b* make both products
    // the same double) the difference is taken as exactly ±180°, the short way.
    const bool opposite =
        !no_hue && a1_prime * b2 == b1 * a2_prime && a1_prime * a2_prime + b1 * b2 < 0.0;

    // Eq. 8 to 11.
    const double delta_l = l2 - l1;
    const double delta_c = c2 - c1;
    double delta_h = 0.0;
    if (opposite) {
        delta_h = h2 > h1 ? 180.0 : -180.0;
    } else if (!no_hue) {
        delta_h = h2 - h1;
        if (delta_h > 180.0) {
            delta_h -= 360.0;
        } else if (delta_h < -180.0) {
            delta_h += 360.0;
        }
    }
    const double delta_big_h = 2.0 * std::sqrt(c1 * c2) * sin_degrees(delta_h / 2.0);

    // Eq. 12 to 14.
    const double mean_l = (l1 + l2) / 2.0;
    const double mean_c_prime = (c1 + c2) / 2.0;
    double mean_h = h1 + h2;
    if (!no_hue) {
        if (opposite || std::fabs(h1 - h2) <= 180.0) {
            mean_h = (h1 + h2) / 2.0;
        } else if (h1 + h2 < 360.0) {
            mean_h = (h1 + h2 + 360.0) / 2.0;
        } else {
            mean_h = (h1 + h2 - 360.0) / 2.0;
        }
    }

    // Eq. 15 to 22.
    const double t = 1.0 - 0.17 * cos_degrees(mean_h - 30.0) + 0.24 * cos_degrees(2.0 * mean_h) +
                     0.32 * cos_degrees(3.0 * mean_h + 6.0) -
                     0.20 * cos_degrees(4.0 * mean_h - 63.0);
    const double delta_theta = 30.0 * std::exp(-square((mean_h - 275.0) / 25.0));
    const double r_c = 2.0 * chroma_weight(mean_c_prime);
    const double l50 = square(mean_l - 50.0);
    const double s_l = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double s_c = 1.0 + 0.045 * mean_c_prime;
    const double s_h = 1.0 + 0.015 * mean_c_prime * t;
    const double r_t = -sin_degrees(2.0 * delta_theta) * r_c;

    const double l_term = delta_l / s_l;
    const double c_term = delta_c / s_c;
    const double h_term = delta_big_h / s_h;
    return std::sqrt(square(l_term) + square(c_term) + square(h_term) + r_t * c_term * h_term);
}

}  // namespace colorimetry
