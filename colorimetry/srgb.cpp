#include "colorimetry/srgb.hpp"

#include <cmath>

namespace colorimetry {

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

}  // namespace colorimetry
