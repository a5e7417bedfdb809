#pragma once

#include "colorimetry/matrix3.hpp"
#include "colorimetry/rgb_spaces.hpp"
#include "colorimetry/white_point.hpp"
#include "colorimetry/wide_arithmetic.hpp"

// The D50 forms of CSS Color 4 and of print: XYZ adapted from D65 to D50 by the Bradford
// transform, L*a*b* relative to the D50 white, and its polar form LCh(ab).
//
// D50 is x 0.3457, y 0.3585, as CSS Color 4 gives it: XYZ 0.964296, 1, 0.825105. The ICC's
// profile connection space rounds it to (0.9642, 1, 0.8249); a L*a*b* from that white differs
// from this one in the second decimal of b* for bright colours (see docs/how-it-computes.md).
namespace tintora::colorimetry {

namespace bradford_definition {

// The Bradford cone response matrix (K. M. Lam, 1985, as CIECAM97s and ICC v4 give it), to four
// decimals.
// clang-format off
inline constexpr std::int64_t cone_response[3][3] = {
    { 8951,  2664, -1614},
    {-7502, 17135,   367},
    {  389,  -685, 10296},
};
// clang-format on

constexpr wide::WideMat3 cone()
{
    wide::WideMat3 m{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            m[i][j] = wide::ratio(cone_response[i][j], 10'000);
        }
    }
    return m;
}

// XYZ under one white to XYZ under another: to cone responses, each scaled by the ratio of the
// whites' responses, and back.
constexpr wide::WideMat3 adaptation(DecimalChromaticity from, DecimalChromaticity to)
{
    const wide::WideVec3 from_cone = wide::mul(cone(), wide_xyz_of(from));
    const wide::WideVec3 to_cone = wide::mul(cone(), wide_xyz_of(to));
    const wide::WideVec3 gain{wide::div(to_cone[0], from_cone[0]),
                              wide::div(to_cone[1], from_cone[1]),
                              wide::div(to_cone[2], from_cone[2])};
    return wide::mul(wide::inverse(cone()), wide::scale_rows(cone(), gain));
}

inline constexpr wide::WideMat3 d65_to_d50 = adaptation(d65_decimal, d50_decimal);
inline constexpr wide::WideMat3 d50_to_d65 = adaptation(d50_decimal, d65_decimal);

// m with each column times the matching factor: m·diag(factors).
constexpr wide::WideMat3 scale_columns(const wide::WideMat3& m, const wide::WideVec3& factors)
{
    wide::WideMat3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = wide::mul(m[i][j], factors[j]);
        }
    }
    return out;
}

constexpr wide::WideVec3 reciprocals(const wide::WideVec3& v)
{
    const wide::Wide one{1.0, 0.0};
    return {wide::div(one, v[0]), wide::div(one, v[1]), wide::div(one, v[2])};
}

inline constexpr wide::WideVec3 percent{{{100.0, 0.0}, {100.0, 0.0}, {100.0, 0.0}}};
inline constexpr wide::WideVec3 hundredth = reciprocals(percent);

}  // namespace bradford_definition

// The D50 white, XYZ with Y = 1.
inline constexpr Vec3 d50_xyz{wide::nearest(wide_xyz_of(d50_decimal)[0]), 1.0,
                              wide::nearest(wide_xyz_of(d50_decimal)[2])};

// The matrices, each with its scale folded in and rounded once: XYZ (D65, white Y = 1) to XYZ-D50
// on the scale of 100, and back; XYZ (D65) to the ratios X/Xn, Y/Yn, Z/Zn to the D50 white that
// L*a*b* takes, and back.
inline constexpr Mat3 xyz_to_xyz_d50_matrix =
    wide::nearest(wide::scale_rows(bradford_definition::d65_to_d50, bradford_definition::percent));
inline constexpr Mat3 xyz_d50_to_xyz_matrix = wide::nearest(bradford_definition::scale_columns(
    bradford_definition::d50_to_d65, bradford_definition::hundredth));
inline constexpr Mat3 xyz_to_d50_ratios_matrix = wide::nearest(wide::scale_rows(
    bradford_definition::d65_to_d50, bradford_definition::reciprocals(wide_xyz_of(d50_decimal))));
inline constexpr Mat3 d50_ratios_to_xyz_matrix = wide::nearest(
    bradford_definition::scale_columns(bradford_definition::d50_to_d65, wide_xyz_of(d50_decimal)));

// Bradford maps the white to the white: D65 has the ratios 1, 1, 1 to D50.
static_assert(near(mul(xyz_to_d50_ratios_matrix, d65_xyz)[0], 1.0, 1e-15));
static_assert(near(mul(xyz_to_d50_ratios_matrix, d65_xyz)[1], 1.0, 1e-15));
static_assert(near(mul(xyz_to_d50_ratios_matrix, d65_xyz)[2], 1.0, 1e-15));
static_assert(near(d50_xyz[0], 0.9642956764295676, 1e-16));
static_assert(near(d50_xyz[2], 0.8251046025104602, 1e-16));

// XYZ (D65, white Y = 1) to X, Y, Z under D50 with the white's Y at 100, and back.
Vec3 xyz_to_xyz_d50(const Vec3& xyz) noexcept;
Vec3 xyz_d50_to_xyz(const Vec3& xyz_d50) noexcept;

// XYZ (D65, white Y = 1) to L*a*b* relative to the D50 white (CIE 015:2018, 8.2.1, with ε and κ
// as cie1976.hpp), and back.
Vec3 xyz_to_lab_d50(const Vec3& xyz) noexcept;
Vec3 lab_d50_to_xyz(const Vec3& lab) noexcept;

// The same as LCh(ab): L*, chroma and hue with the hue rules of to_polar_with_grey, and back.
Vec3 xyz_to_lch_d50(const Vec3& xyz) noexcept;
Vec3 lch_d50_to_xyz(const Vec3& lch) noexcept;

}  // namespace tintora::colorimetry
