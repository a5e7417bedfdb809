#pragma once

#include "colorimetry/matrix3.hpp"

// The polar forms of the CIE 1976 spaces (CIE 015:2018, 8.2.1 and 8.2.2): LCh(ab) of L*a*b* and
// LCh(uv) of L*u*v*. The maths is the same for both, so one pair of functions serves both, with
// the L*a*b* names beside them. L* passes through both ways untouched, bit for bit.
namespace tintora::colorimetry {

// L*, chroma and hue of (L*, a, b), where (a, b) is (a*, b*) or (u*, v*).
// - Chroma: std::hypot(a, b), within an ulp and free of the overflow and underflow that squaring
//   would bring at the ends of the double range.
// - Hue: atan2(b, a) in degrees, 0 to below 360: a negative angle gets 360 added, and a sum that
//   rounds to 360 (an angle just below 0, such as for (1, −1e-20)) becomes 0.
// - A zero chroma (a and b both ±0) has no hue; it shows 0. Any other chroma, however small, keeps
//   the hue of its atan2. No hue is ever −0.
Vec3 to_polar(const Vec3& cartesian) noexcept;

// Below this chroma a colour counts as grey: it is what rounding leaves of a grey's a and b (or u
// and v) after a matrix, and shows no hue.
inline constexpr double grey_chroma = 1e-9;

// to_polar, with the hue 0 for a chroma below grey_chroma as for a chroma of exactly 0: the
// polar forms as they are shown.
Vec3 to_polar_with_grey(const Vec3& cartesian) noexcept;

// The hue of to_polar alone.
double hue_degrees(double a, double b) noexcept;

// (L*, a, b) of (L*, C, h), h in degrees: a = C·cos h, b = C·sin h. The hue is reduced to
// 0 ≤ h < 360 exactly (fmod), then to an angle of at most 45° from an axis, which makes the
// multiples of 90° exact: (50, 10, 90) gives a = 0 exactly, not 6e-16. Zeros come out as +0,
// never −0 (a zero chroma gives (L*, 0, 0) whatever its hue). A negative chroma is taken as it
// stands, the point opposite the hue; a hue that is not finite gives nan for a and b.
Vec3 from_polar(const Vec3& polar) noexcept;

// L*a*b* to LCh(ab) and back.
inline Vec3 lab_to_lch(const Vec3& lab) noexcept
{
    return to_polar(lab);
}
inline Vec3 lch_to_lab(const Vec3& lch) noexcept
{
    return from_polar(lch);
}

}  // namespace tintora::colorimetry
