/*
 * Decodes sRGB components with the piecewise curve and multiplies by srgb_to_xyz_matrix to get
 * XYZ. The byte path reads a 256-entry table of decoded codes, built once on its first call.
 */
#include "colorimetry/srgb.hpp"

#include <array>
#include <cmath>

namespace tintora::colorimetry {

double srgb_decode(double c) noexcept
{
    if (c <= 0.04045) {
        return c / 12.92;
    }
    return std::pow((c + 0.055) / 1.055, 2.4);
}

Vec3 srgb_to_xyz(const Vec3& rgb) noexcept
{
    return mul(srgb_to_xyz_matrix, {srgb_decode(rgb[0]), srgb_decode(rgb[1]), srgb_decode(rgb[2])});
}

Vec3 srgb_bytes_to_xyz(unsigned r, unsigned g, unsigned b) noexcept
{
    static const std::array<double, 256> decoded = [] {
        std::array<double, 256> table{};
        for (unsigned code = 0; code < table.size(); ++code) {
            table[code] = srgb_decode(code / 255.0);
        }
        return table;
    }();
    // Masking with 0xff keeps any unsigned argument inside the table, so 256 reads as code 0.
    return mul(srgb_to_xyz_matrix, {decoded[r & 0xffU], decoded[g & 0xffU], decoded[b & 0xffU]});
}

}  // namespace tintora::colorimetry
