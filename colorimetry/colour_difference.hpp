#pragma once

#include "colorimetry/matrix3.hpp"

// Colour differences between two CIE 1976 L*a*b* triples. Chromas and hues are those of
// to_polar (colorimetry/polar.hpp): std::hypot(a, b), and a hue of 0 for a zero chroma.
//
// Values outside L*a*b*'s range are taken as they stand. No intermediate square, product or power
// that overflows turns a result into nan or inf: a difference within the doubles comes out as
// that double (CIE94 and CIEDE2000 weigh large chromas down, so colours far apart can still be a
// modest difference apart), one beyond them as inf. A colour with nan in it gives nan; a colour
// with an infinite value and no nan is infinitely far from every colour, itself included: inf.
namespace tintora::colorimetry {

// CIE76: the Euclidean distance, √(ΔL*² + Δa*² + Δb*²). Symmetric.
double delta_e_76(const Vec3& reference, const Vec3& sample) noexcept;

// CIE94 (CIE 116-1995) with the graphic-arts weights: kL = kC = kH = 1, SL = 1,
// SC = 1 + 0.045·C1, SH = 1 + 0.015·C1, where C1 is the chroma of the reference (the first
// argument); swapping the two colours changes the result. ΔH² = Δa*² + Δb*² − ΔC*², which is never
// negative in exact arithmetic; a negative value that rounding leaves (two colours of the same
// hue) counts as 0.
double delta_e_94(const Vec3& reference, const Vec3& sample) noexcept;

// CIEDE2000 (CIE 142-2001) with kL = kC = kH = 1, in the steps of Sharma, Wu and Dalal, "The
// CIEDE2000 color-difference formula: implementation notes, supplementary test data, and
// mathematical observations", Color Res. Appl. 30(1), 2005, eq. 2 to 22. h′ is 0 when
// a′ = b* = 0. Where a chroma C′ is 0, Δh′ is 0 and the mean hue is h′1 + h′2 (eq. 10 and 14:
// "C′1·C′2 = 0", tested as either factor being 0 so that the product of two tiny chromas that
// underflows to 0 does not count). Otherwise Δh′ and the mean hue go the short way round the
// circle, and hues exactly 180° apart count as the short way. Where the hues lie within 1e-9° of
// 180° apart, the rounded hues cannot tell the short way from the long one, so the side on which
// the second point (a′, b*) lies is decided exactly from the coordinates: exactly opposite points
// (pairs 10 and 14 of the test data, or a* and b* both −3 times the other colour's) go the short
// way, and points an ulp beside that go the way they lie, as the formula evaluated exactly on the
// same doubles does. Symmetric in its arguments: swapping them gives the same double.
double delta_e_2000(const Vec3& first, const Vec3& second) noexcept;

}  // namespace tintora::colorimetry
