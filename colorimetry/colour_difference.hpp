#pragma once

#include "colorimetry/matrix3.hpp"

// Colour differences between two CIE 1976 L*a*b* triples. Chromas and hues are those of
// to_polar (colorimetry/polar.hpp): std::hypot(a, b), and a hue of 0 for a zero chroma.
namespace colorimetry {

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
// circle, and hues exactly 180° apart count as the short way. Two colours whose (a′, b*) points are
// exactly opposite (pairs 10 and 14 of the test data) are found from their coordinates, since
// their hues as rounded can miss 180° apart by an ulp either way. Symmetric in its arguments:
// swapping them gives the same double.
double delta_e_2000(const Vec3& first, const Vec3& second) noexcept;

}  // namespace colorimetry
