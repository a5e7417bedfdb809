#pragma once

#include "colorimetry/matrix3.hpp"
#include "colorimetry/wide_arithmetic.hpp"

#include <cstdint>

// The RGB spaces of CSS Color 4 beside sRGB, all under D65: linear-light sRGB, Display P3 and
// Rec. 2020. RGB values are on the scale 0 to 1 and XYZ has the white's Y at 1.
namespace tintora::colorimetry {

// A chromaticity as the standards give it, to at most four decimals, held exactly as
// ten-thousandths: {3127, 3290} is x 0.3127, y 0.3290.
struct DecimalChromaticity {
    std::int64_t x;
    std::int64_t y;
};

struct DecimalPrimaries {
    DecimalChromaticity red;
    DecimalChromaticity green;
    DecimalChromaticity blue;
    DecimalChromaticity white;
};

inline constexpr DecimalChromaticity d65_decimal{3127, 3290};  // IEC 61966-2-1, CSS Color 4
inline constexpr DecimalChromaticity d50_decimal{3457, 3585};  // CSS Color 4, ISO 22028-2

// XYZ of a chromaticity at Y = 1: (x/y, 1, (1 - x - y)/y), each an exact ratio of integers.
constexpr wide::WideVec3 wide_xyz_of(DecimalChromaticity c)
{
    return {wide::ratio(c.x, c.y), wide::Wide{1.0, 0.0}, wide::ratio(10'000 - c.x - c.y, c.y)};
}

// Linear RGB to XYZ: the primaries' XYZ as columns, each scaled so that RGB (1, 1, 1) lands on
// the white, as srgb.hpp derives sRGB's; here from exact ratios, to be rounded once.
constexpr wide::WideMat3 wide_rgb_to_xyz(const DecimalPrimaries& p)
{
    const wide::WideVec3 r = wide_xyz_of(p.red);
    const wide::WideVec3 g = wide_xyz_of(p.green);
    const wide::WideVec3 b = wide_xyz_of(p.blue);
    const wide::WideMat3 columns{{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
    const wide::WideVec3 s = wide::mul(wide::inverse(columns), wide_xyz_of(p.white));
    wide::WideMat3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = wide::mul(columns[i][j], s[j]);
        }
    }
    return out;
}

// IEC 61966-2-1 (ITU-R BT.709 primaries), SMPTE EG 432-1 (Display P3), ITU-R BT.2020.
inline constexpr DecimalPrimaries srgb_decimal_primaries{
    .red = {6400, 3300}, .green = {3000, 6000}, .blue = {1500, 600}, .white = d65_decimal};
inline constexpr DecimalPrimaries display_p3_primaries{
    .red = {6800, 3200}, .green = {2650, 6900}, .blue = {1500, 600}, .white = d65_decimal};
inline constexpr DecimalPrimaries rec2020_primaries{
    .red = {7080, 2920}, .green = {1700, 7970}, .blue = {1310, 460}, .white = d65_decimal};

// Each matrix and its inverse, the exact ones rounded to the nearest doubles (the inverse is the
// exact inverse of the exact matrix, not the inverse of the rounded one).
inline constexpr Mat3 linear_srgb_to_xyz_matrix =
    wide::nearest(wide_rgb_to_xyz(srgb_decimal_primaries));
inline constexpr Mat3 xyz_to_linear_srgb_matrix =
    wide::nearest(wide::inverse(wide_rgb_to_xyz(srgb_decimal_primaries)));
inline constexpr Mat3 display_p3_to_xyz_matrix =
    wide::nearest(wide_rgb_to_xyz(display_p3_primaries));
inline constexpr Mat3 xyz_to_display_p3_matrix =
    wide::nearest(wide::inverse(wide_rgb_to_xyz(display_p3_primaries)));
inline constexpr Mat3 rec2020_to_xyz_matrix = wide::nearest(wide_rgb_to_xyz(rec2020_primaries));
inline constexpr Mat3 xyz_to_rec2020_matrix =
    wide::nearest(wide::inverse(wide_rgb_to_xyz(rec2020_primaries)));

// The red primaries of P3 and Rec. 2020 have x + y = 1, so no Z: exactly 0, not a rounding's
// remainder (CSS Color 4's sample code notes its computed -3.97e-17 and 4.99e-17).
static_assert(display_p3_to_xyz_matrix[2][0] == 0.0 && rec2020_to_xyz_matrix[2][0] == 0.0);
// The luminance coefficients as ITU-R BT.2020 rounds them (its table 4).
static_assert(near(rec2020_to_xyz_matrix[1][0], 0.2627, 5e-5));
static_assert(near(rec2020_to_xyz_matrix[1][1], 0.6780, 5e-5));
static_assert(near(rec2020_to_xyz_matrix[1][2], 0.0593, 5e-5));

// The transfer functions, extended beyond 0 to 1 by odd symmetry as CSS Color 4's sample code
// does, sign(c)·f(|c|), so that a value outside the gamut keeps its meaning. inf and nan pass.
//
// The sRGB curve, as Display P3 uses it: c/12.92 up to 0.04045, else ((c + 0.055)/1.055)^2.4;
// 12.92·l up to 0.0031308, else 1.055·l^(1/2.4) − 0.055. (The two pieces of IEC 61966-2-1 do not
// quite meet: 0.04045 decodes to 0.04045/12.92, above 0.0031308, which encodes to 0.0404499704.)
double srgb_curve_decode(double c) noexcept;
double srgb_curve_encode(double l) noexcept;
// Rec. 2020 as CSS Color 4 gives it since 2025: a pure gamma 2.4 (ITU-R BT.1886 with no black
// lift), c^2.4 and l^(1/2.4).
double gamma_decode(double c) noexcept;
double gamma_encode(double l) noexcept;

// The two powers, for x >= 0, in a little over half the instructions of pow (75 and 72 against
// 127 and 130), which also takes 2.4 and 1/2.4 as their nearest doubles, several units in the
// last place off the exact power for small x:
// - x^(1/2.4) = x^(5/12) = x^(1/3)·(x^(1/3))^(1/4): the inline cube root and two square roots,
//   within 1.25 times the cube root's error (that of the C library's cbrt, up to 4 units in the
//   last place in glibc) and 1.5 units more;
// - x^2.4 = x^(12/5) = x²·(x²)^(1/5): a fifth root by a polynomial and a Halley step, within 2.5
//   units.
double five_twelfths_power(double x) noexcept;
double twelve_fifths_power(double x) noexcept;

// XYZ (white Y = 1) of each space's RGB, and back.
Vec3 linear_srgb_to_xyz(const Vec3& rgb) noexcept;
Vec3 xyz_to_linear_srgb(const Vec3& xyz) noexcept;
Vec3 display_p3_to_xyz(const Vec3& rgb) noexcept;
Vec3 xyz_to_display_p3(const Vec3& xyz) noexcept;
Vec3 rec2020_to_xyz(const Vec3& rgb) noexcept;
Vec3 xyz_to_rec2020(const Vec3& xyz) noexcept;

}  // namespace tintora::colorimetry
