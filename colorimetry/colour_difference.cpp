#include "colorimetry/colour_difference.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace tintora::colorimetry {
namespace {

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr double radians_per_degree = std::numbers::pi / 180.0;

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
// multiplied, so that no product of up to four of them overflows or underflows: 1 (k = 0) as
// long as the largest of them is from 2^−100 to below 2^100; beyond that, the one that brings the
// largest below 1 (for a tiny largest, no more than 2^1000, which is as far as `unit` reaches).
// Scaling by a power of two is exact for all but values too small to matter beside the largest.
int chroma_scale_exponent(double a1, double b1, double a2, double b2) noexcept
{
    const double largest = std::max({std::fabs(a1), std::fabs(b1), std::fabs(a2), std::fabs(b2)});
    if (largest >= 0x1p-100 && largest < 0x1p100) {
        return 0;
    }
    return largest == 0.0 ? 0 : std::max(std::ilogb(largest) + 1, -1000);
}

// √(x² + y² + z² + r·y·z), where x, y and z are finite or infinite, never nan, and r·y·z is
// never below −(y² + z²): as written wherever the sum is a finite double of at least 2^−900;
// inf where x, y or z is; 0 where all three are 0; otherwise scaled by a power of two, so that the
// result is inf only where it lies beyond the doubles, and a tiny one does not underflow to 0.
double root_sum(double x, double y, double z, double r) noexcept
{
    const double sum = square(x) + square(y) + square(z) + r * y * z;
    if (sum >= 0x1p-900 && sum <= DBL_MAX) {
        return std::sqrt(sum);
    }
    const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    if (std::isinf(largest) || largest == 0.0) {
        return largest;
    }
    const int e = std::ilogb(largest);
    const double xs = std::ldexp(x, -e);
    const double ys = std::ldexp(y, -e);
    const double zs = std::ldexp(z, -e);
    return std::ldexp(std::sqrt(square(xs) + square(ys) + square(zs) + r * ys * zs), e);
}

// √(a² + b²) to within an ulp: as written where the sum of the squares is a normal double, so
// that neither overflow nor underflow takes bits from it; std::hypot where it is not.
double chroma(double a, double b) noexcept
{
    const double sum = square(a) + square(b);
    if (sum >= 0x1p-960 && sum <= DBL_MAX) {
        return std::sqrt(sum);
    }
    return sum == 0.0 && a == 0.0 && b == 0.0 ? 0.0 : std::hypot(a, b);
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

// a1·b2 − b1·a2 to within about two ulps of itself, however nearly the two products cancel, and
// exactly its negative with the two points swapped. Where the rounded products have one sign and
// lie within a factor 2 of each other, their difference is exact (Sterbenz) and leaves only
// their rounding errors, which come back through fma (exactly, where no product is below about
// 2^−960); elsewhere the rounded difference is within two ulps already.
double cross(double a1, double b1, double a2, double b2) noexcept
{
    const double p = a1 * b2;
    const double q = b1 * a2;
    const double difference = p - q;
    if (3.0 * std::fabs(difference) >= std::fabs(p + q)) {
        return difference;
    }
    return difference + (std::fma(a1, b2, -p) - std::fma(b1, a2, -q));
}

constexpr double pow25_7 = 6103515625.0;  // 25^7, exact

// √(C^7 / (C^7 + 25^7)), the chroma term of G and of RC, with C^7 by multiplication; 1 where C^7
// is beyond the doubles (it is 1 to the last bit from C ≈ 4600 on).
double chroma_weight(double mean_chroma) noexcept
{
    const double c2 = mean_chroma * mean_chroma;
    const double c7 = (c2 * c2) * (c2 * mean_chroma);
    if (c7 > DBL_MAX) {
        return 1.0;
    }
    return std::sqrt(c7 / (c7 + pow25_7));
}

// ΔL′/(kL·SL) (eq. 8, 12 and 16): SL = 1 + 0.015·(L̄′ − 50)²/√(20 + (L̄′ − 50)²). Where ΔL′ or
// the square overflows, both are taken in halves, and (L̄′ − 50)²/√(20 + (L̄′ − 50)²) is
// |L̄′ − 50|, which it is to the last bit there. (With kL = 1, the double earlier releases gave.)
double lightness_term(double l1, double l2, double k_l) noexcept
{
    const double delta_l = l2 - l1;
    const double mean_l = (l1 + l2) / 2.0;
    const double l50 = square(mean_l - 50.0);
    if (std::isfinite(delta_l) && std::isfinite(l50)) [[likely]] {
        const double s_l = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
        return delta_l / (k_l * s_l);
    }
    const double x = (l1 / 2.0 + l2 / 2.0) - 50.0;
    const double ratio =
        std::fabs(x) > 0x1p100 ? std::fabs(x) : square(x) / std::sqrt(20.0 + square(x));
    return 2.0 * ((l2 / 2.0 - l1 / 2.0) / (k_l * (1.0 + 0.015 * ratio)));
}

// T of eq. 15 for the mean hue h̄′ given as cos h̄′ and sin h̄′: the cosines of h̄′ − 30°, 2h̄′,
// 3h̄′ + 6° and 4h̄′ − 63° by the angle-sum and multiple-angle identities, the constant angles'
// cosines and sines rounded once.
double hue_weight(double c, double s) noexcept
{
    constexpr double cos_30 = 0x1.bb67ae8584caap-1;  // √3/2
    constexpr double cos_6 = 0x1.fd31f94f867c6p-1;
    constexpr double sin_6 = 0x1.ac2609b3c576cp-4;
    constexpr double cos_63 = 0x1.d0e2e2b44de01p-2;
    constexpr double sin_63 = 0x1.c83201d3d2c6dp-1;
    const double cos_2h = (c - s) * (c + s);
    const double sin_2h = 2.0 * c * s;
    const double cos_3h = cos_2h * c - sin_2h * s;
    const double sin_3h = sin_2h * c + cos_2h * s;
    const double cos_4h = (cos_2h - sin_2h) * (cos_2h + sin_2h);
    const double sin_4h = 2.0 * sin_2h * cos_2h;
    return 1.0 - 0.17 * (c * cos_30 + s * 0.5) + 0.24 * cos_2h +
           0.32 * (cos_3h * cos_6 - sin_3h * sin_6) - 0.20 * (cos_4h * cos_63 + sin_4h * sin_63);
}

// The angle of the direction (c, s) in degrees, 0 to 360, by std::atan of a ratio of at most 1 (a
// quicker call than std::atan2) and the octant's multiple of 45°. Within an ulp or two of the
// angle.
double hue_of(double c, double s) noexcept
{
    if (std::fabs(s) <= std::fabs(c)) {
        const double angle = std::atan(s / c) * degrees_per_radian;
        return c < 0.0 ? 180.0 + angle : angle < 0.0 ? 360.0 + angle : angle;
    }
    const double angle = std::atan(c / s) * degrees_per_radian;
    return s > 0.0 ? 90.0 - angle : 270.0 - angle;
}

// Near the positive a′ axis, where the mean hue passes from 0° to just below 360°: the sign of the
// b* component of the sum of the two unit vectors (a′, b*)/C′, exactly. With b*1 and b*2 of
// opposite signs it is that of the larger of |b*1|/C′1 and |b*2|/C′2; squared,
// b*1²·(a′2² + b*2²) against b*2²·(a′1² + b*1²), that is |b*1·a′2| against |b*2·a′1|, and 1 + G
// stretches both a* alike, so the doubles' |b*1·a*2| against |b*2·a*1| decides it.
int mean_hue_side(double a1, double b1, double a2, double b2) noexcept
{
    const auto sign = [](double x) { return x > 0.0 ? 1 : x < 0.0 ? -1 : 0; };
    if (sign(b1) * sign(b2) >= 0) {
        return sign(b1) + sign(b2) > 0 ? 1 : sign(b1) + sign(b2) < 0 ? -1 : 0;
    }
    const int larger = compare_products(std::fabs(b1), std::fabs(a2), std::fabs(b2), std::fabs(a1));
    return larger > 0 ? sign(b1) : larger < 0 ? sign(b2) : 0;
}

// The quantities of the near-opposite test, on a* and b* scaled by 2^−k.
struct Opposition {
    double cross;  // a*1·b*2 − b*1·a*2
    double dot;    // a*1·a*2 + b*1·b*2
};

bool nearly_opposite(const Opposition& o) noexcept
{
    return o.dot < 0.0 && std::fabs(o.cross) <= 0x1p-30 * -o.dot;
}

// Whether a mean hue lies near 0° by the test hue_signs_near_ties states, on a* and b* scaled by
// 2^−k: the bisector of points at θ1 > 0 > θ2 in the right half plane turns from 0° as
// b*1·a*2 + b*2·a*1 = C1·C2·sin(θ1 + θ2) does.
bool mean_hue_near_zero(double a1, double b1, double a2, double b2) noexcept
{
    if (!(a1 > 0.0 && a2 > 0.0 && (b1 < 0.0) != (b2 < 0.0) && b1 != 0.0 && b2 != 0.0)) {
        return false;
    }
    const double first = std::fabs(b1 * a2);
    const double second = std::fabs(b2 * a1);
    return std::fabs(first - second) <= 0x1p-30 * (first + second);
}

// Which way round the second point lies from the first where the two lie more than 90° apart
// and the cross product `o.cross` of their scaled a* and b* has been rounded: its sign, or, near
// 180° apart, where rounding cannot tell it, the sign of a*1·b*2 − b*1·a*2 taken exactly (1 + G
// stretches both a* alike) or as the caller knows it. Exactly opposite points count as 180°
// apart the short way, from the hue below 180° to the one above it.
int opposite_side(const Opposition& o, double a1, double b1, double a2, double b2,
                  const HueSigns* signs) noexcept
{
    const bool band = nearly_opposite(o);
    int side = o.cross > 0.0 ? 1 : o.cross < 0.0 ? -1 : 0;
    if (band || side == 0) [[unlikely]] {
        side = band && signs != nullptr ? signs->turn : compare_products(a1, b2, b1, a2);
        if (side == 0) {
            side = b1 > 0.0 || (b1 == 0.0 && a1 > 0.0) ? 1 : -1;
        }
    }
    return side;
}

// What RT needs of the mean hue.
enum class MeanHue {
    below_107,  // from 0° to below about 107°, where RT·ΔC′·ΔH′ leaves no trace in the sum
    elsewhere,      // from there to below 360°
    just_below_360  // within about 5e-8° below 360°
};

// −sin(2Δθ) of eq. 18 and 21 for the mean hue in the direction (c, s), not below 107°.
double rotation(double c, double s, MeanHue where) noexcept
{
    const double mean_h = where == MeanHue::just_below_360
                              ? 360.0 - std::fabs(std::atan(s / c) * degrees_per_radian)
                              : hue_of(c, s);
    const double delta_theta = 30.0 * std::exp(-square((mean_h - 275.0) * 0.04));  // /25°
    return -std::sin(2.0 * delta_theta * radians_per_degree);
}

// One pair's way through CIEDE2000, in four steps: the stretch 1 + G; the chromas and the
// geometry of the hues; RT, whose three calls take the longest; and the sum. A pair's steps are
// one chain of dependent square roots, divisions and calls, so delta_e_2000 over arrays takes
// each step for a block of pairs before the next, and the processor works on several pairs at
// once; one pair alone takes the same steps, and both give the same doubles.
struct Ciede2000Pair {
    // The first step's.
    bool done;  // a colour is not finite: `value` is the difference, and nothing follows
    double value;
    int k;  // a* and b* on the scale 2^−k, and `unit` the 1 of SC and SH on the same scale
    double unit;
    double a1s;
    double b1s;
    double a2s;
    double b2s;
    double stretch;  // 1 + G
    // The second step's.
    double mean_c;
    double delta_c;  // ΔC′ times `delta_c_scale`
    double delta_c_scale;
    bool hues;  // both chromas count (see hue_step)
    bool within_90;
    double product;      // C′1·C′2
    double delta_big_h;  // ΔH′, or within 90° its numerator 2·(a′1·b*2 − b*1·a′2)
    double da;           // the direction of the mean hue, C′1·C′2 times a unit vector
    double db;
    double length_squared;
    // The third step's.
    double r_t;
};

// Eq. 2 to 4: a* and b* on their scale, and 1 + G. Where the values are scaled, G is 0 (chromas
// from 2^99 on) or 0.5 (below 2^−99) to the last bit.
[[gnu::always_inline]] inline void stretch_step(Ciede2000Pair& p, const Vec3& first,
                                                const Vec3& second) noexcept
{
    p.done = !all_finite(first, second);
    if (p.done) [[unlikely]] {
        p.value = non_finite_difference(first, second);
        return;
    }
    const auto [l1, a1, b1] = first;
    const auto [l2, a2, b2] = second;
    p.k = chroma_scale_exponent(a1, b1, a2, b2);
    p.unit = p.k == 0 ? 1.0 : std::ldexp(1.0, -p.k);
    p.a1s = a1 * p.unit;
    p.b1s = b1 * p.unit;
    p.a2s = a2 * p.unit;
    p.b2s = b2 * p.unit;
    double g = p.k > 0 ? 0.0 : 0.5;
    if (p.k == 0) [[likely]] {
        g = 0.5 * (1.0 - chroma_weight((chroma(a1, b1) + chroma(a2, b2)) / 2.0));
    }
    p.stretch = 1.0 + g;
}

// Eq. 5, 6 and 9 to 14 without the hues themselves. With u = (a′, b*)/C′ the unit vector of
// each colour, ΔH′ = 2·√(C′1·C′2)·sin(Δh′/2) depends only on the two points, and the mean hue
// points along u1 + u2 (the bisector of the short way round), or at right angles to u2 − u1,
// which is the longer of the two where the hues lie more than 90° apart.
//
// Where a chroma is 0, Δh′ and ΔH′ are 0 (eq. 10), and nothing else of the hues counts: the
// mean hue enters only through SH and RT, which weigh ΔH′. So it is where one chroma is below
// 2^−300 on this scale while the other is at least 2^−100: ΔH′ is then below 2^−100 of ΔC′, and
// leaves no trace in the sum.
[[gnu::always_inline]] inline void hue_step(Ciede2000Pair& p, const Vec3& first, const Vec3& second,
                                            const HueSigns* signs) noexcept
{
    const double a1p = p.stretch * p.a1s;
    const double a2p = p.stretch * p.a2s;
    const double c1 = chroma(a1p, p.b1s);
    const double c2 = chroma(a2p, p.b2s);
    p.delta_c = c2 - c1;
    p.delta_c_scale = 1.0;
    p.mean_c = (c1 + c2) / 2.0;
    p.hues = c1 >= 0x1p-300 && c2 >= 0x1p-300;
    if (!p.hues) [[unlikely]] {
        return;
    }
    // Where the chromas differ by less than half their mean, ΔC′ = (C′2² − C′1²)/(C′1 + C′2), the
    // difference of the squares taken coordinate by coordinate, so that two nearly equal chromas
    // do not leave only their rounding errors.
    if (std::fabs(p.delta_c) < 0.5 * p.mean_c) {
        p.delta_c = square(p.stretch) * ((p.a2s - p.a1s) * (p.a2s + p.a1s)) +
                    (p.b2s - p.b1s) * (p.b2s + p.b1s);
        p.delta_c_scale = c1 + c2;
    }
    p.product = c1 * c2;
    const double dot = a1p * a2p + p.b1s * p.b2s;  // C′1·C′2·cos Δh′
    p.within_90 = dot >= 0.0;
    const double cross_product = cross(p.a1s, p.b1s, p.a2s, p.b2s);
    if (p.within_90) {
        // Within 90°: C′1·C′2·(u1 + u2); with C′1·C′2·sin Δh′ = a′1·b*2 − b*1·a′2, the cross
        // product of a* and b* stretched by 1 + G and taken to within two ulps of itself, and
        // |u1 + u2| = 2·cos(Δh′/2), the sum's step finishes
        // 2·√(C′1·C′2)·sin(Δh′/2) = 2·√(C′1·C′2)·sin Δh′/(2·cos(Δh′/2))
        //                         = 2·(a′1·b*2 − b*1·a′2)·√(C′1·C′2)/|C′1·C′2·(u1 + u2)|.
        p.da = c2 * a1p + c1 * a2p;
        p.db = c2 * p.b1s + c1 * p.b2s;
        p.delta_big_h = 2.0 * (p.stretch * cross_product);
    } else {
        // More than 90° apart: ΔH′ = ±√(2·(C′1·C′2 − a′1·a′2 − b*1·b*2)), and C′1·C′2·(u2 − u1)
        // turned a quarter turn towards u1, both with the sign of Δh′, the side on which the
        // second point lies. Exactly opposite points give the mean hue the lower hue plus 90°.
        const auto [l1, a1, b1] = first;
        const auto [l2, a2, b2] = second;
        const int side =
            opposite_side({cross_product, p.a1s * p.a2s + p.b1s * p.b2s}, a1, b1, a2, b2, signs);
        const double sign = side > 0 ? 1.0 : -1.0;
        p.da = sign * (c1 * p.b2s - c2 * p.b1s);
        p.db = sign * (c2 * a1p - c1 * a2p);
        p.delta_big_h = sign * std::sqrt(2.0 * (p.product - dot));
    }
    p.length_squared = p.da * p.da + p.db * p.db;
}

// Eq. 17, 18 and 21: RT, with its three calls, where the mean hue lies from 107° on. Δθ is not
// periodic: a mean hue just below 0° is just below 360°. Below 107° it is so small (under
// 1e-17°) that RT·ΔC′·ΔH′ is less than 2^−60 of the sum it joins, which it then leaves as it is.
[[gnu::always_inline]] inline void rotation_step(Ciede2000Pair& p, const Vec3& first,
                                                 const Vec3& second, const HueSigns* signs) noexcept
{
    p.r_t = 0.0;
    if (!p.hues) [[unlikely]] {
        return;
    }
    MeanHue where = MeanHue::elsewhere;
    if (p.da > 0.0 && square(p.db) <= 0x1p-60 * p.length_squared) [[unlikely]] {
        const int side = signs != nullptr && mean_hue_near_zero(p.a1s, p.b1s, p.a2s, p.b2s)
                             ? signs->mean_side
                             : mean_hue_side(first[1], first[2], second[1], second[2]);
        where = side < 0 ? MeanHue::just_below_360 : MeanHue::below_107;
    } else if (p.db > 0.0 && (p.da >= 0.0 || square(p.da) < 0.09 * p.length_squared)) {
        where = MeanHue::below_107;  // sin h̄′ > 0 and cos h̄′ > −0.3
    }
    if (where != MeanHue::below_107) {
        const double r_c = 2.0 * chroma_weight(p.k == 0 ? p.mean_c : std::ldexp(p.mean_c, p.k));
        p.r_t = rotation(p.da, p.db, where) * r_c;
    }
}

// Eq. 8, 12, 15, 16, 19, 20 and 22: T of the mean hue, ΔH′ within 90°, the lightness term, and
// the sum.
[[gnu::always_inline]] inline double sum_step(const Ciede2000Pair& p, const Vec3& first,
                                              const Vec3& second,
                                              const Ciede2000Weights& weights) noexcept
{
    double delta_big_h = 0.0;
    double t = 1.0;
    if (p.hues) [[likely]] {
        const double inverse_length = 1.0 / std::sqrt(p.length_squared);
        delta_big_h =
            p.within_90 ? p.delta_big_h * (std::sqrt(p.product) * inverse_length) : p.delta_big_h;
        t = hue_weight(p.da * inverse_length, p.db * inverse_length);
    }
    const double x = lightness_term(first[0], second[0], weights.k_l);
    const double y = p.delta_c / (p.delta_c_scale * (weights.k_c * (p.unit + 0.045 * p.mean_c)));
    const double z = delta_big_h / (weights.k_h * (p.unit + 0.015 * p.mean_c * t));
    return root_sum(x, y, z, p.r_t);
}

// CIEDE2000 of one pair, with the caller's HueSigns, or with the doubles' own where `signs` is
// null.
[[gnu::always_inline]] inline double ciede2000(const Vec3& first, const Vec3& second,
                                               const Ciede2000Weights& weights,
                                               const HueSigns* signs) noexcept
{
    Ciede2000Pair p;
    stretch_step(p, first, second);
    if (p.done) [[unlikely]] {
        return p.value;
    }
    hue_step(p, first, second, signs);
    rotation_step(p, first, second, signs);
    return sum_step(p, first, second, weights);
}

// CIEDE2000 of `count` pairs, at most `ciede2000_block`, into `out`: each step for all of them
// before the next.
constexpr std::size_t ciede2000_block = 32;

[[gnu::always_inline]] inline void ciede2000_block_of(const Vec3* first, const Vec3* second,
                                                      double* out, std::size_t count,
                                                      const Ciede2000Weights& weights) noexcept
{
    std::array<Ciede2000Pair, ciede2000_block> pairs;
    for (std::size_t i = 0; i < count; ++i) {
        stretch_step(pairs[i], first[i], second[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!pairs[i].done) {
            hue_step(pairs[i], first[i], second[i], nullptr);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!pairs[i].done) {
            rotation_step(pairs[i], first[i], second[i], nullptr);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = pairs[i].done ? pairs[i].value : sum_step(pairs[i], first[i], second[i], weights);
    }
}

// CIE94 of two finite colours.
double cie94_finite(const Vec3& reference, const Vec3& sample, const Cie94Weights& weights) noexcept
{
    // a* and b* scaled by 2^−k (k = 0 but for values below 2^−100 or from 2^100 on), and `unit`
    // the 1 of SC and SH on the same scale, so that ΔC/SC and ΔH/SH come out in L*a*b* units.
    const int k = chroma_scale_exponent(reference[1], reference[2], sample[1], sample[2]);
    const double unit = k == 0 ? 1.0 : std::ldexp(1.0, -k);
    const double a1 = reference[1] * unit;
    const double b1 = reference[2] * unit;
    const double a2 = sample[1] * unit;
    const double b2 = sample[2] * unit;
    const double c1 = chroma(a1, b1);
    const double c2 = chroma(a2, b2);
    // ΔC, where the chromas differ by less than half their mean as (C1² − C2²)/(C1 + C2), the
    // difference of the squares taken coordinate by coordinate (delta_c_scale C1 + C2).
    double delta_c = c1 - c2;
    double delta_c_scale = 1.0;
    if (std::fabs(delta_c) < 0.25 * (c1 + c2)) {
        delta_c = (a1 - a2) * (a1 + a2) + (b1 - b2) * (b1 + b2);
        delta_c_scale = c1 + c2;
    }
    // ΔH² = Δa² + Δb² − ΔC², where that keeps at least half of Δa² + Δb²; where it cancels
    // further, 2·(C1·C2 − a1·a2 − b1·b2), which is 2·(a1·b2 − b1·a2)²/(C1·C2 + a1·a2 + b1·b2)
    // (Lagrange's identity) where the hues lie within 90°: a sum of positive terms either way.
    // Where a chroma is below 2^−300 on this scale and the other at least 2^−100, ΔH is below
    // 2^−99 of ΔC and left out.
    const double delta_ab_squared = square(a1 - a2) + square(b1 - b2);
    double delta_h_squared = delta_ab_squared - square(delta_c / delta_c_scale);
    if (delta_h_squared < 0.5 * delta_ab_squared) {
        delta_h_squared = 0.0;
        if (c1 >= 0x1p-300 && c2 >= 0x1p-300) [[likely]] {
            const double product = c1 * c2;
            const double dot = a1 * a2 + b1 * b2;
            delta_h_squared = dot >= 0.0 ? 2.0 * square(cross(a1, b1, a2, b2)) / (product + dot)
                                         : 2.0 * (product - dot);
        }
    }
    const double delta_l = (reference[0] - sample[0]) / weights.k_l;
    const double s_c = delta_c_scale * (weights.k_c * (unit + weights.k1 * c1));
    const double s_h = weights.k_h * (unit + weights.k2 * c1);
    const double sum = square(delta_l) + square(delta_c / s_c) + delta_h_squared / square(s_h);
    if (sum >= 0x1p-900 && sum <= DBL_MAX) [[likely]] {
        return std::sqrt(sum);
    }
    return root_sum(delta_l, delta_c / s_c, std::sqrt(delta_h_squared) / s_h, 0.0);
}

// CIE94 of two finite colours as earlier releases evaluated it: std::hypot for the chromas, a*
// and b* scaled only from 2^500 on, ΔH² = Δa² + Δb² − ΔC² as written (0 where rounding leaves it
// below 0). For differences from 1024 on, beyond any two colours in L*a*b*'s range: an ulp there
// is near enough a fourth decimal for two evaluations a few ulps apart to print different digits,
// and this keeps those digits as they were.
double cie94_as_before(const Vec3& reference, const Vec3& sample,
                       const Cie94Weights& weights) noexcept
{
    const double largest = std::max({std::fabs(reference[1]), std::fabs(reference[2]),
                                     std::fabs(sample[1]), std::fabs(sample[2])});
    const int k = largest < 0x1p500 ? 0 : std::ilogb(largest) + 1;
    const double unit = k == 0 ? 1.0 : std::ldexp(1.0, -k);
    const double a1 = reference[1] * unit;
    const double b1 = reference[2] * unit;
    const double a2 = sample[1] * unit;
    const double b2 = sample[2] * unit;
    const double c1 = std::hypot(a1, b1);
    const double c2 = std::hypot(a2, b2);
    const double delta_l = (reference[0] - sample[0]) / weights.k_l;
    const double delta_c = c1 - c2;
    double delta_h_squared = square(a1 - a2) + square(b1 - b2) - square(delta_c);
    if (delta_h_squared < 0.0) {
        delta_h_squared = 0.0;
    }
    const double s_c = weights.k_c * (unit + weights.k1 * c1);
    const double s_h = weights.k_h * (unit + weights.k2 * c1);
    if (k == 0) {
        const double sum = square(delta_l) + square(delta_c / s_c) + delta_h_squared / square(s_h);
        if (!std::isinf(sum)) {
            return std::sqrt(sum);
        }
    }
    return root_sum(delta_l, delta_c / s_c, std::sqrt(delta_h_squared) / s_h, 0.0);
}

double cie94(const Vec3& reference, const Vec3& sample, const Cie94Weights& weights) noexcept
{
    if (!all_finite(reference, sample)) [[unlikely]] {
        return non_finite_difference(reference, sample);
    }
    const double value = cie94_finite(reference, sample, weights);
    return value < 1024.0 ? value : cie94_as_before(reference, sample, weights);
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
    return cie94(reference, sample, Cie94Weights{});
}

double delta_e_94(const Vec3& reference, const Vec3& sample, const Cie94Weights& weights) noexcept
{
    return cie94(reference, sample, weights);
}

double delta_e_2000(const Vec3& first, const Vec3& second) noexcept
{
    return ciede2000(first, second, Ciede2000Weights{}, nullptr);
}

double delta_e_2000(const Vec3& first, const Vec3& second, const Ciede2000Weights& weights) noexcept
{
    return ciede2000(first, second, weights, nullptr);
}

double delta_e_2000(const Vec3& first, const Vec3& second, const HueSigns& signs,
                    const Ciede2000Weights& weights) noexcept
{
    return ciede2000(first, second, weights, &signs);
}

void delta_e_2000(std::span<const Vec3> first, std::span<const Vec3> second, std::span<double> out,
                  const Ciede2000Weights& weights) noexcept
{
    // The default weights spelt out, so that the compiler leaves their products by 1 out.
    const bool plain = weights.k_l == 1.0 && weights.k_c == 1.0 && weights.k_h == 1.0;
    for (std::size_t start = 0; start < out.size(); start += ciede2000_block) {
        const std::size_t count = std::min(ciede2000_block, out.size() - start);
        if (plain) {
            ciede2000_block_of(first.data() + start, second.data() + start, out.data() + start,
                               count, Ciede2000Weights{});
        } else {
            ciede2000_block_of(first.data() + start, second.data() + start, out.data() + start,
                               count, weights);
        }
    }
}

bool hue_signs_near_ties(const Vec3& first, const Vec3& second) noexcept
{
    if (!all_finite(first, second)) {
        return false;
    }
    const int k = chroma_scale_exponent(first[1], first[2], second[1], second[2]);
    const double unit = k == 0 ? 1.0 : std::ldexp(1.0, -k);
    const double a1 = first[1] * unit;
    const double b1 = first[2] * unit;
    const double a2 = second[1] * unit;
    const double b2 = second[2] * unit;
    return nearly_opposite({cross(a1, b1, a2, b2), a1 * a2 + b1 * b2}) ||
           mean_hue_near_zero(a1, b1, a2, b2);
}

}  // namespace tintora::colorimetry
