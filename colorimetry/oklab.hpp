#pragma once

#include "colorimetry/matrix3.hpp"
#include "colorimetry/rgb_spaces.hpp"
#include "colorimetry/wide_arithmetic.hpp"

// OKLab (Björn Ottosson, 2020) from XYZ under D65 (white Y = 1), with the matrices of CSS Color
// 4's sample code derived again for this D65 and rounded once to doubles; and OKLCh, its polar
// form. L is on the scale 0 to 1.
//
// XYZ to LMS: the matrix its author gave for any white (csswg-drafts issue 6642), each row divided
// by its response to D65, so that the white is LMS (1, 1, 1) exactly. LMS′ (the cube roots) to
// OKLab: the exact inverse of the published OKLab-to-LMS′ matrix read as 32-bit floats, whose
// first column is 1, so that LMS′ (1, 1, 1) is OKLab (1, 0, 0) exactly; this is how CSS Color 4
// made both 64-bit (color.js pull request 357). The matrices first published with OKLab were
// derived for another D65 and put this white about 1e-4 off a = b = 0.
namespace tintora::colorimetry {

namespace oklab_definition {

// XYZ to LMS before its rows are normalised to a white, to eight decimals.
// clang-format off
inline constexpr std::int64_t unnormalised_lms[3][3] = {
    {77849780, 34399940, -12249720},
    { 3303601, 93076195,   3620204},
    { 5092917, 27933344,  66973739},
};
// clang-format on
inline constexpr std::int64_t lms_denominator = 100'000'000;

// OKLab to LMS′ as published to ten decimals, each read as a 32-bit float.
constexpr wide::Wide as_float(double published)
{
    return {static_cast<double>(static_cast<float>(published)), 0.0};
}
inline constexpr wide::WideMat3 oklab_to_lms_root{{
    {as_float(1.0), as_float(0.3963377774), as_float(0.2158037573)},
    {as_float(1.0), as_float(-0.1055613458), as_float(-0.0638541728)},
    {as_float(1.0), as_float(-0.0894841775), as_float(-1.2914855480)},
}};

constexpr wide::WideMat3 xyz_to_lms()
{
    wide::WideMat3 m{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            m[i][j] = wide::ratio(unnormalised_lms[i][j], lms_denominator);
        }
    }
    const wide::WideVec3 white = wide::mul(m, wide_xyz_of(d65_decimal));
    const wide::Wide one{1.0, 0.0};
    return wide::scale_rows(
        m, {wide::div(one, white[0]), wide::div(one, white[1]), wide::div(one, white[2])});
}

}  // namespace oklab_definition

inline constexpr Mat3 xyz_to_lms_matrix = wide::nearest(oklab_definition::xyz_to_lms());
inline constexpr Mat3 lms_to_xyz_matrix =
    wide::nearest(wide::inverse(oklab_definition::xyz_to_lms()));
inline constexpr Mat3 lms_root_to_oklab_matrix =
    wide::nearest(wide::inverse(oklab_definition::oklab_to_lms_root));
inline constexpr Mat3 oklab_to_lms_root_matrix = wide::nearest(oklab_definition::oklab_to_lms_root);

// The published forward matrix to its ten decimals, and the first column exactly 1.
static_assert(near(lms_root_to_oklab_matrix[0][0], 0.2104542553, 5e-8));
static_assert(near(lms_root_to_oklab_matrix[1][1], -2.4285922050, 5e-8));
static_assert(near(lms_root_to_oklab_matrix[2][2], -0.8086757660, 5e-8));
static_assert(oklab_to_lms_root_matrix[0][0] == 1.0 && oklab_to_lms_root_matrix[1][0] == 1.0 &&
              oklab_to_lms_root_matrix[2][0] == 1.0);

// XYZ to L, a, b: LMS, the cube root of each (odd, so negative LMS of colours outside the
// spectrum locus keep their sign), then the second matrix.
Vec3 xyz_to_oklab(const Vec3& xyz) noexcept;
Vec3 oklab_to_xyz(const Vec3& oklab) noexcept;

// OKLCh: L, C = hypot(a, b), h in degrees in [0, 360), with the hue rules of LCh(ab)
// (to_polar_with_grey); and back through from_polar.
Vec3 oklab_to_oklch(const Vec3& oklab) noexcept;
Vec3 oklch_to_oklab(const Vec3& oklch) noexcept;
Vec3 xyz_to_oklch(const Vec3& xyz) noexcept;
Vec3 oklch_to_xyz(const Vec3& oklch) noexcept;

}  // namespace tintora::colorimetry
