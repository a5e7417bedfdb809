#pragma once

#include "colorimetry/chromaticity.hpp"
#include "colorimetry/matrix3.hpp"
#include "colorimetry/srgb.hpp"

namespace tintora::colorimetry {

// The D65 white (Y = 1) that L*a*b*, L*u*v* and every other transform here is relative to.
// It is the image of sRGB (1, 1, 1) through srgb_to_xyz_matrix, computed by the same mul() the
// conversions use, so that sRGB white lands on it bit for bit (L* = 100, a* = b* = 0 exactly).
inline constexpr Vec3 d65_xyz = mul(srgb_to_xyz_matrix, Vec3{1.0, 1.0, 1.0});

static_assert(near(d65_xyz[0], xyz_of(d65_xy)[0], 1e-15));
static_assert(near(d65_xyz[1], 1.0, 1e-15));
static_assert(near(d65_xyz[2], xyz_of(d65_xy)[2], 1e-15));

// The chromaticity of the CIE D65 white for the CIE 1931 2° standard observer.
constexpr Chromaticity d65_white() noexcept
{
    return d65_xy;
}

}  // namespace tintora::colorimetry
