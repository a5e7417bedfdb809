#include "colorimetry/polar.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace tintora::colorimetry {
namespace {

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr double radians_per_degree = std::numbers::pi / 180.0;

}  // namespace

double hue_degrees(double a, double b) noexcept
{
    if (a == 0.0 && b == 0.0) {
        return 0.0;  // no hue; atan2 would give 0, ±0 or ±180 by the zeros' signs
    }
    double hue = std::atan2(b, a) * degrees_per_radian;
    if (hue < 0.0) {
        hue += 360.0;
        if (hue >= 360.0) {
            hue = 0.0;  // an angle within half an ulp of 360 below 0
        }
    }
    return hue + 0.0;  // + 0.0 turns the −0 of atan2(−0, a > 0) into +0
}

Vec3 to_polar(const Vec3& cartesian) noexcept
{
    const auto [l, a, b] = cartesian;
    return {l, std::hypot(a, b), hue_degrees(a, b)};
}

Vec3 to_polar_with_grey(const Vec3& cartesian) noexcept
{
    Vec3 polar = to_polar(cartesian);
    if (polar[1] < grey_chroma) {
        polar[2] = 0.0;
    }
    return polar;
}

Vec3 from_polar(const Vec3& polar) noexcept
{
    const auto [l, chroma, hue] = polar;
    // cos(−h) = cos h and sin(−h) = −sin h: the reduction works on |h| and b takes the sign back.
    // fmod is exact, and so is each subtraction below (Sterbenz: both operands within a factor of
    // two of each other), so the angle handed to cos and sin is the hue's own, at most 45°.
    const bool negative = std::signbit(hue);
    double angle = std::fmod(std::fabs(hue), 360.0);
    int quadrant = 0;
    if (angle >= 270.0) {
        quadrant = 3;
        angle -= 270.0;
    } else if (angle >= 180.0) {
        quadrant = 2;
        angle -= 180.0;
    } else if (angle >= 90.0) {
        quadrant = 1;
        angle -= 90.0;
    }
    const bool past_diagonal = angle > 45.0;  // then cos x = sin(90° − x) and sin x = cos(90° − x)
    const double radians = (past_diagonal ? 90.0 - angle : angle) * radians_per_degree;
    double cos_x = std::cos(radians);
    double sin_x = std::sin(radians);
    if (past_diagonal) {
        std::swap(cos_x, sin_x);
    }
    // The point at that angle in the first quadrant, turned by a quarter turn per quadrant.
    const double turned_a[4] = {cos_x, -sin_x, -cos_x, sin_x};
    const double turned_b[4] = {sin_x, cos_x, -sin_x, -cos_x};
    const double a = turned_a[quadrant];
    double b = turned_b[quadrant];
    if (negative) {
        b = -b;
    }
    // + 0.0 turns a −0 (such as −sin 0 at 90°, or a zero chroma times a negative cosine) into +0.
    return {l, chroma * a + 0.0, chroma * b + 0.0};
}

}  // namespace tintora::colorimetry
