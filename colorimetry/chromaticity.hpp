#pragma once

#include "colorimetry/matrix3.hpp"

namespace tintora::colorimetry {

// CIE 1931 chromaticity coordinates.
struct Chromaticity {
    double x;
    double y;
};

// The chromaticity of CIE standard illuminant D65 for the CIE 1931 2° standard observer, to the
// four decimals of IEC 61966-2-1 and CIE 015:2018 (table 11.3 gives 0.31272, 0.32903).
inline constexpr Chromaticity d65_xy{0.3127, 0.3290};

// XYZ of a chromaticity at Y = 1: (x/y, 1, (1 - x - y)/y).
constexpr Vec3 xyz_of(Chromaticity c)
{
    return {c.x / c.y, 1.0, (1.0 - c.x - c.y) / c.y};
}

// x = X/(X + Y + Z), y = Y/(X + Y + Z). Black (X + Y + Z = 0) gives nan for both.
constexpr Chromaticity xyz_to_xy(const Vec3& xyz)
{
    const double sum = xyz[0] + xyz[1] + xyz[2];
    return {xyz[0] / sum, xyz[1] / sum};
}

}  // namespace tintora::colorimetry
