/*
 * Converts XYZ (D65, white Y = 1) to the D50 forms and back, each by one multiplication with a
 * matrix from d50.hpp that has the Bradford adaptation and scale folded in; L*a*b* and LCh build
 * on this.
 */
#include "colorimetry/d50.hpp"

#include "colorimetry/cie1976.hpp"
#include "colorimetry/polar.hpp"

namespace tintora::colorimetry {

Vec3 xyz_to_xyz_d50(const Vec3& xyz) noexcept
{
    return mul(xyz_to_xyz_d50_matrix, xyz);
}

Vec3 xyz_d50_to_xyz(const Vec3& xyz_d50) noexcept
{
    return mul(xyz_d50_to_xyz_matrix, xyz_d50);
}

Vec3 xyz_to_lab_d50(const Vec3& xyz) noexcept
{
    // The matrix gives the ratios to the D50 white directly, so no separate division by the white
    // is needed.
    return lab_of_ratios(mul(xyz_to_d50_ratios_matrix, xyz));
}

Vec3 lab_d50_to_xyz(const Vec3& lab) noexcept
{
    return mul(d50_ratios_to_xyz_matrix, ratios_of_lab(lab));
}

Vec3 xyz_to_lch_d50(const Vec3& xyz) noexcept
{
    return to_polar_with_grey(xyz_to_lab_d50(xyz));
}

Vec3 lch_d50_to_xyz(const Vec3& lch) noexcept
{
    return lab_d50_to_xyz(from_polar(lch));
}

}  // namespace tintora::colorimetry
