#pragma once

#include "colorimetry/chromaticity.hpp"
#include "colorimetry/matrix3.hpp"

// sRGB as IEC 61966-2-1:1999 defines it: ITU-R BT.709 primaries, the D65 white and the
// piecewise transfer function.
namespace tintora::colorimetry {

struct Primaries {
    Chromaticity red;
    Chromaticity green;
    Chromaticity blue;
    Chromaticity white;
};

inline constexpr Primaries srgb_primaries{
    .red = {0.64, 0.33}, .green = {0.30, 0.60}, .blue = {0.15, 0.06}, .white = d65_xy};

// The matrix from linear RGB to XYZ (white Y = 1): its columns are the primaries' XYZ, each
// scaled so that RGB (1, 1, 1) lands on the white. Derived, not pasted; with the white at
// xy (0.3127, 0.3290) the first coefficient is 0.4123908, which the standard rounds to 0.4124.
constexpr Mat3 rgb_to_xyz_matrix(const Primaries& p)
{
    const Vec3 r = xyz_of(p.red);
    const Vec3 g = xyz_of(p.green);
    const Vec3 b = xyz_of(p.blue);
    const Mat3 columns{{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
    const Vec3 s = mul(inverse(columns), xyz_of(p.white));
    return {{{s[0] * r[0], s[1] * g[0], s[2] * b[0]},
             {s[0] * r[1], s[1] * g[1], s[2] * b[1]},
             {s[0] * r[2], s[1] * g[2], s[2] * b[2]}}};
}

inline constexpr Mat3 srgb_to_xyz_matrix = rgb_to_xyz_matrix(srgb_primaries);

// The standard's own four-decimal matrix, within its rounding.
static_assert(near(srgb_to_xyz_matrix[0][0], 0.4124, 5e-5));
static_assert(near(srgb_to_xyz_matrix[0][1], 0.3576, 5e-5));
static_assert(near(srgb_to_xyz_matrix[0][2], 0.1805, 5e-5));
static_assert(near(srgb_to_xyz_matrix[1][0], 0.2126, 5e-5));
static_assert(near(srgb_to_xyz_matrix[1][1], 0.7152, 5e-5));
static_assert(near(srgb_to_xyz_matrix[1][2], 0.0722, 5e-5));
static_assert(near(srgb_to_xyz_matrix[2][0], 0.0193, 5e-5));
static_assert(near(srgb_to_xyz_matrix[2][1], 0.1192, 5e-5));
static_assert(near(srgb_to_xyz_matrix[2][2], 0.9505, 5e-5));

// Encoded sRGB component (0 to 1) to linear light: c/12.92 up to 0.04045, else
// ((c + 0.055)/1.055)^2.4. Values outside 0 to 1 follow the same two pieces.
double srgb_decode(double c) noexcept;

// Encoded sRGB triple (0 to 1) to CIE XYZ (white Y = 1); no chromatic adaptation.
Vec3 srgb_to_xyz(const Vec3& rgb) noexcept;

// The same for the 8-bit code values (0 to 255) of an encoded sRGB colour, each standing for
// code/255: the same doubles as srgb_to_xyz({r/255.0, g/255.0, b/255.0}), with the 256 decoded
// values taken from a table that the first call fills by srgb_decode itself.
Vec3 srgb_bytes_to_xyz(unsigned r, unsigned g, unsigned b) noexcept;

}  // namespace tintora::colorimetry
