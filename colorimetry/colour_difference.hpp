#pragma once

#include "colorimetry/matrix3.hpp"

#include <span>

// Colour differences between two CIE 1976 L*a*b* triples. Chromas and hues are those of
// to_polar (colorimetry/polar.hpp): the chroma √(a*² + b*²), and no hue for a zero chroma.
//
// Values outside L*a*b*'s range are taken as they stand. No intermediate square, product or power
// that overflows turns a result into nan or inf: a difference within the doubles comes out as
// that double (CIE94 and CIEDE2000 weigh large chromas down, so colours far apart can still be a
// modest difference apart), one beyond them as inf; nor does one that underflows turn a tiny
// difference into 0. A colour with nan in it gives nan; a colour with an infinite value and no nan
// is infinitely far from every colour, itself included: inf.
//
// The weights are taken as they stand: positive finite ones are those the formulas mean.
namespace tintora::colorimetry {

// CIE76: the Euclidean distance, √(ΔL*² + Δa*² + Δb*²). Symmetric.
double delta_e_76(const Vec3& reference, const Vec3& sample) noexcept;

// The parametric factors of CIE94: kL, kC, kH divide ΔL*/SL, ΔC*/SC and ΔH*/SH, and K1, K2 make
// SC = 1 + K1·C1 and SH = 1 + K2·C1 (CIE 116-1995). The defaults are the graphic-arts weights.
struct Cie94Weights {
    double k_l = 1.0;
    double k_c = 1.0;
    double k_h = 1.0;
    double k1 = 0.045;
    double k2 = 0.015;
};

// CIE 116-1995's weights for textiles: kL = 2, K1 = 0.048, K2 = 0.014.
inline constexpr Cie94Weights cie94_textiles{.k_l = 2.0, .k1 = 0.048, .k2 = 0.014};

// CIE94 (CIE 116-1995) with the graphic-arts weights, SL = 1, SC = 1 + 0.045·C1,
// SH = 1 + 0.015·C1, where C1 is the chroma of the reference (the first argument); swapping the
// two colours changes the result. ΔH² = Δa*² + Δb*² − ΔC*², which is never negative in exact
// arithmetic; a negative value that rounding leaves (two colours of the same hue) counts as 0.
double delta_e_94(const Vec3& reference, const Vec3& sample) noexcept;

// The same with other weights. The default weights give the double delta_e_94 gives.
double delta_e_94(const Vec3& reference, const Vec3& sample, const Cie94Weights& weights) noexcept;

// The parametric factors of CIEDE2000: kL, kC and kH divide ΔL′/SL, ΔC′/SC and ΔH′/SH.
struct Ciede2000Weights {
    double k_l = 1.0;
    double k_c = 1.0;
    double k_h = 1.0;
};

// CIEDE2000 (CIE 142-2001) with kL = kC = kH = 1, as Sharma, Wu and Dalal give it ("The CIEDE2000
// color-difference formula: implementation notes, supplementary test data, and mathematical
// observations", Color Res. Appl. 30(1), 2005, eq. 2 to 22), evaluated with fewer calls of the
// C library (docs/how-it-computes.md). Where a chroma C′ is 0, Δh′ is 0 (eq. 10: "C′1·C′2 = 0",
// tested as either factor being 0 so that the product of two tiny chromas that underflows to 0
// does not count). Otherwise Δh′ and the mean hue go the short way round the circle, and hues
// exactly 180° apart count as the short way, the mean hue then (h′1 + h′2)/2. Where the hues lie
// near 180° apart (hues_nearly_opposite), the side on which the second point (a′, b*) lies is
// decided exactly from the coordinates: exactly opposite points (pairs 10 and 14 of the test
// data, or a* and b* both −3 times the other colour's) go the short way, and points an ulp beside
// that go the way they lie, as the formula evaluated exactly on the same doubles does; so is the
// side of 0° on which a mean hue next to it lies (Δθ is not periodic). Symmetric in its
// arguments: swapping them gives the same double.
double delta_e_2000(const Vec3& first, const Vec3& second) noexcept;

// The same with other weights. The default weights give the double delta_e_2000 gives.
double delta_e_2000(const Vec3& first, const Vec3& second,
                    const Ciede2000Weights& weights) noexcept;

// CIEDE2000 of first[i] and second[i] into out[i] for every i, the three spans of one length: the
// doubles of the call on one pair, in less time, a block of pairs taken through each step of the
// formula at once.
void delta_e_2000(std::span<const Vec3> first, std::span<const Vec3> second, std::span<double> out,
                  const Ciede2000Weights& weights = {}) noexcept;

// What a caller can know of two colours that their doubles cannot say: two colours typed as
// decimals may be exactly opposite, or exact mirror images across the a* axis, as typed, where
// the doubles the decimals round to are not. The two signs that settle the formula's choices of
// which way round the hue circle to go, taken exactly:
struct HueSigns {
    // Of a*1·b*2 − b*1·a*2: 1 where the second colour lies counterclockwise of the first, seen
    // from a* = b* = 0, −1 clockwise, 0 on one line (opposite, where the hues differ: exactly 180°
    // apart). It decides which way round is the short one for hues near 180° apart.
    int turn = 0;
    // Where b*1 and b*2 have opposite signs: the sign of the one whose |b*·a*| with the other
    // colour's a* is the larger (b*1 where |b*1·a*2| > |b*2·a*1|), 0 where the two are equal. It
    // decides on which side of 0° a mean hue next to it lies, just above 0° or just below 360°,
    // where Δθ differs.
    int mean_side = 0;
};

// Whether delta_e_2000 takes either sign of HueSigns exactly for these two colours: hues within
// about 1e-7° of 180° apart (a* and b* on opposite sides of the origin with |a*1·b*2 − b*1·a*2| at
// most 2^−30 times −(a*1·a*2 + b*1·b*2)), or a*1 and a*2 above 0 with b*1 and b*2 of opposite
// signs and |b*1·a*2| and |b*2·a*1| within 2^−30 of each other. Where it does not hold, the signs
// the doubles give are those of any decimals within a rounding of them. A few multiplications.
bool hue_signs_near_ties(const Vec3& first, const Vec3& second) noexcept;

// delta_e_2000 with the signs the caller gives instead of those the doubles give, each where
// hue_signs_near_ties finds its tie near (the turn near 180° apart, the side near 0°); elsewhere
// they are not used. Given the doubles' own signs it gives the double delta_e_2000 gives; the
// colours swapped take the negative turn and the same side.
double delta_e_2000(const Vec3& first, const Vec3& second, const HueSigns& signs,
                    const Ciede2000Weights& weights = {}) noexcept;

}  // namespace tintora::colorimetry
