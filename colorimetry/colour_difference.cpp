#include "colorimetry/colour_difference.hpp"

#include "colorimetry/polar.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tintora::colorimetry {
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

bool all_finite(const Vec3& first, const Vec3& second) noexcept
{
    return std::isfinite(first[0]) && std::isfinite(first[1]) && std::isfinite(first[2]) &&
           std::isfinite(second[0]) && std::isfinite(second[1]) && std::isfinite(second[2]);
}

// The difference of two colours one of which is not finite: nan where either holds a nan,
// otherwise inf (a colour with an infinite value is infinitely far from every colour).
double non_finite_difference(const Vec3& first, const Vec3& second) noexcept
{
    for (const double v : {first[0], first[1], first[2], second[0], second[1], second[2]}) {
        if (std::isnan(v)) {
            return v;
        }
    }
    return HUGE_VAL;
}

// The power of two 2^−k by which a* and b* (or a′ and b*) are scaled before their chromas are
// multiplied or squared: 1 (k = 0) as long as the largest of them is below 2^500, so that no
// product of two of them can overflow; beyond that, the one that brings the largest below 1.
// Scaling by a power of two is exact for all but values too small to matter beside the largest.
int chroma_scale_exponent(double a1, double b1, double a2, double b2) noexcept
{
    const double largest = std::max({std::fabs(a1), std::fabs(b1), std::fabs(a2), std::fabs(b2)});
    return largest < 0x1p500 ? 0 : std::ilogb(largest) + 1;
}

// √(x² + y² + z² + r·y·z), where x, y and z are finite or infinite, never nan, and r·y·z is
// never below −(y² + z²): as written wherever the sum stays finite; inf where x, y or z is;
// otherwise scaled by a power of two, so that the result is inf only where it lies beyond the
// doubles.
double root_sum(double x, double y, double z, double r) noexcept
{
    const double sum = square(x) + square(y) + square(z) + r * y * z;
    if (std::isfinite(sum)) {
        return std::sqrt(sum);
    }
    const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    if (std::isinf(largest)) {
        return largest;
    }
    const int e = std::ilogb(largest);
    const double xs = std::ldexp(x, -e);
    const double ys = std::ldexp(y, -e);
    const double zs = std::ldexp(z, -e);
    return std::ldexp(std::sqrt(square(xs) + square(ys) + square(zs) + r * ys * zs), e);
}

// The sign of x·y − u·v, exactly, for finite doubles: −1, 0 or 1, with no rounding, overflow
// or underflow. Each factor is split into a fraction in [0.5, 1) and a power of two (frexp); the
// product of two fractions is then hi + lo exactly (the error of a product is a double, and fma
// gives it), with hi + lo in [0.25, 1), and hi the product rounded, so that two such products on
// one power of two compare as their hi, then as their lo.
int compare_products(double x, double y, double u, double v) noexcept
{
    const auto sign = [](double f, double g) {
        return f == 0.0 || g == 0.0 ? 0 : (f < 0.0) != (g < 0.0) ? -1 : 1;
    };
    const int first_sign = sign(x, y);
    const int second_sign = sign(u, v);
    if (first_sign != second_sign || first_sign == 0) {
        return first_sign > second_sign ? 1 : first_sign < second_sign ? -1 : 0;
    }
    struct Exact {
        double hi;
        double lo;
        int exponent;
    };
    const auto exact = [](double f, double g) {
        int ef = 0;
        int eg = 0;
        const double mf = std::frexp(std::fabs(f), &ef);
        const double mg = std::frexp(std::fabs(g), &eg);
        const double hi = mf * mg;
        return Exact{hi, std::fma(mf, mg, -hi), ef + eg};
    };
    Exact p = exact(x, y);
    Exact q = exact(u, v);
    // Each in [0.25, 1) times its power of two: powers 4 or more apart settle it.
    int larger = 0;
    if (p.exponent >= q.exponent + 2) {
        larger = 1;
    } else if (q.exponent >= p.exponent + 2) {
        larger = -1;
    } else {
        Exact& higher = p.exponent > q.exponent ? p : q;  // to the other's power of two
        if (p.exponent != q.exponent) {
            higher.hi *= 2.0;
            higher.lo *= 2.0;
        }
        larger = p.hi != q.hi ? (p.hi > q.hi ? 1 : -1) : p.lo != q.lo ? (p.lo > q.lo ? 1 : -1) : 0;
    }
    return first_sign * larger;
}

constexpr double pow25_7 = 6103515625.0;  // 25^7, exact

// How close to 180° apart two rounded hues must be for the exact test of which way round they lie.
constexpr double near_opposite = 1e-9;

// √(C^7 / (C^7 + 25^7)), the chroma term of G and of RC; 1 where C^7 is beyond the doubles (it
// is 1 to the last bit from C ≈ 4600 on).
double chroma_weight(double mean_chroma) noexcept
{
    const double c7 = std::pow(mean_chroma, 7.0);
    if (std::isinf(c7)) {
        return 1.0;
    }
    return std::sqrt(c7 / (c7 + pow25_7));
}

// ΔL′/SL (eq. 8, 12 and 16): SL = 1 + 0.015·(L̄′ − 50)²/√(20 + (L̄′ − 50)²). Where ΔL′ or the
// square overflows, both are taken in halves, and (L̄′ − 50)²/√(20 + (L̄′ − 50)²) is |L̄′ − 50|,
// which it is to the last bit there.
double lightness_term(double l1, double l2) noexcept
{
    const double delta_l = l2 - l1;
    const double mean_l = (l1 + l2) / 2.0;
    const double l50 = square(mean_l - 50.0);
    if (std::isfinite(delta_l) && std::isfinite(l50)) {
        const double s_l = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
        return delta_l / s_l;
    }
    const double x = (l1 / 2.0 + l2 / 2.0) - 50.0;
    const double ratio =
        std::fabs(x) > 0x1p100 ? std::fabs(x) : square(x) / std::sqrt(20.0 + square(x));
    return 2.0 * ((l2 / 2.0 - l1 / 2.0) / (1.0 + 0.015 * ratio));
}

}  // namespace

double delta_e_76(const Vec3& reference, const Vec3& sample) noexcept
{
    if (!all_finite(reference, sample)) {
        return non_finite_difference(reference, sample);
    }
    return root_sum(reference[0] - sample[0], reference[1] - sample[1], reference[2] - sample[2],
                    0.0);
}

double delta_e_94(const Vec3& reference, const Vec3& sample) noexcept
{
    if (!all_finite(reference, sample)) {
        return non_finite_difference(reference, sample);
    }
    constexpr double k1 = 0.045;
    constexpr double k2 = 0.015;
    // a* and b* scaled by 2^−k (k = 0 but for values beyond 2^500), and `unit` the 1 of SC and SH
    // on the same scale, so that ΔC/SC and ΔH/SH come out in L*a*b* units.
    const int k = chroma_scale_exponent(reference[1], reference[2], sample[1], sample[2]);
    const double unit = k == 0 ? 1.0 : std::ldexp(1.0, -k);
    const double a1 = reference[1] * unit;
    const double b1 = reference[2] * unit;
    const double a2 = sample[1] * unit;
    const double b2 = sample[2] * unit;
    const double c1 = std::hypot(a1, b1);
    const double c2 = std::hypot(a2, b2);
    const double delta_l = reference[0] - sample[0];
    const double delta_c = c1 - c2;
    double delta_h_squared = square(a1 - a2) + square(b1 - b2) - square(delta_c);
    if (delta_h_squared < 0.0) {
        delta_h_squared = 0.0;  // below 0 only by rounding, where the hues (nearly) agree
    }
    const double s_c = unit + k1 * c1;
    const double s_h = unit + k2 * c1;
    if (k == 0) {
        const double sum = square(delta_l) + square(delta_c / s_c) + delta_h_squared / square(s_h);
        if (!std::isinf(sum)) {
            return std::sqrt(sum);
        }
    }
    return root_sum(delta_l, delta_c / s_c, std::sqrt(delta_h_squared) / s_h, 0.0);
}

double delta_e_2000(const Vec3& first, const Vec3& second) noexcept
{
    if (!all_finite(first, second)) {
        return non_finite_difference(first, second);
    }
    const auto [l1, a1, b1] = first;
    const auto [l2, a2, b2] = second;

    // Eq. 2 to 7: a′ stretched by 1 + G, then C′ and h′ (0 to below 360; 0 for a′ = b* = 0).
    const double mean_c = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    const double g = 0.5 * (1.0 - chroma_weight(mean_c));
    const double a1_prime = (1.0 + g) * a1;
    const double a2_prime = (1.0 + g) * a2;
    const double h1 = hue_degrees(a1_prime, b1);
    const double h2 = hue_degrees(a2_prime, b2);
    // The chromas on the scale 2^−k (k = 0 but for values beyond 2^500), and `unit` the 1 of SC
    // and SH on the same scale, so that ΔC′/SC and ΔH′/SH come out in L*a*b* units.
    const int k = chroma_scale_exponent(a1_prime, b1, a2_prime, b2);
    const double unit = k == 0 ? 1.0 : std::ldexp(1.0, -k);
    const double c1 = std::hypot(a1_prime * unit, b1 * unit);
    const double c2 = std::hypot(a2_prime * unit, b2 * unit);
    // Eq. 10 and 14 take a hue only where C′1·C′2 ≠ 0, read as neither chroma being 0, so that
    // the product of two tiny chromas that underflows to 0 does not count.
    const bool no_hue = (a1_prime == 0.0 && b1 == 0.0) || (a2_prime == 0.0 && b2 == 0.0);

    // Eq. 8 to 11, and eq. 13 and 14 for the mean hue.
    const double delta_c = c2 - c1;
    double delta_h = 0.0;
    double mean_h = h1 + h2;
    if (!no_hue) {
        delta_h = h2 - h1;
        if (delta_h > 180.0) {
            delta_h -= 360.0;
        } else if (delta_h < -180.0) {
            delta_h += 360.0;
        }
        if (std::fabs(h1 - h2) <= 180.0) {
            mean_h = (h1 + h2) / 2.0;
        } else if (h1 + h2 < 360.0) {
            mean_h = (h1 + h2 + 360.0) / 2.0;
        } else {
            mean_h = (h1 + h2 - 360.0) / 2.0;
        }
        if (180.0 - std::fabs(delta_h) < near_opposite) {
            // Nearly 180° apart, the hues as rounded (each within 1e-12° of its own) cannot tell
            // which way round is the short one, and the mean hue jumps by 180° between the two.
            // The points (a′, b*) can: the second lies counterclockwise of the first where
            // a′1·b*2 − b*1·a′2 > 0, and as 1 + G stretches both a* alike, the sign is that of
            // a*1·b*2 − b*1·a*2, taken exactly (a′ as rounded can leave the line by an ulp).
            const int turn = compare_products(a1, b2, b1, a2);
            if (turn == 0) {
                // Exactly opposite: exactly 180° apart, which counts as the short way.
                delta_h = h2 > h1 ? 180.0 : -180.0;
                mean_h = (h1 + h2) / 2.0;
            } else if ((turn > 0) != (delta_h > 0.0)) {
                delta_h += delta_h > 0.0 ? -360.0 : 360.0;
                mean_h += mean_h < 180.0 ? 180.0 : -180.0;
            }
        }
    }
    const double delta_big_h = 2.0 * std::sqrt(c1 * c2) * sin_degrees(delta_h / 2.0);

    // Eq. 12 and 15 to 22.
    const double mean_c_prime = (c1 + c2) / 2.0;
    const double t = 1.0 - 0.17 * cos_degrees(mean_h - 30.0) + 0.24 * cos_degrees(2.0 * mean_h) +
                     0.32 * cos_degrees(3.0 * mean_h + 6.0) -
                     0.20 * cos_degrees(4.0 * mean_h - 63.0);
    const double delta_theta = 30.0 * std::exp(-square((mean_h - 275.0) / 25.0));
    const double r_c = 2.0 * chroma_weight(k == 0 ? mean_c_prime : std::ldexp(mean_c_prime, k));
    const double s_c = unit + 0.045 * mean_c_prime;
    const double s_h = unit + 0.015 * mean_c_prime * t;
    const double r_t = -sin_degrees(2.0 * delta_theta) * r_c;

    return root_sum(lightness_term(l1, l2), delta_c / s_c, delta_big_h / s_h, r_t);
}

}  // namespace tintora::colorimetry
