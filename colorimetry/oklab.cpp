/*
 * Converts XYZ to OKLab and back through LMS and its element-wise cube roots, and to and from
 * OKLCh by chaining those with the polar helpers. Each function is a stateless chain of matrix
 * products and powers, with no shared state.
 */
#include "colorimetry/oklab.hpp"

#include "colorimetry/cube_root.hpp"
#include "colorimetry/polar.hpp"

namespace tintora::colorimetry {

Vec3 xyz_to_oklab(const Vec3& xyz) noexcept
{
    const Vec3 lms = mul(xyz_to_lms_matrix, xyz);
    return mul(lms_root_to_oklab_matrix, {cube_root(lms[0]), cube_root(lms[1]), cube_root(lms[2])});
}

Vec3 oklab_to_xyz(const Vec3& oklab) noexcept
{
    const Vec3 root = mul(oklab_to_lms_root_matrix, oklab);
    // Cubing undoes cube_root and keeps the sign, so negative LMS′ from colours outside the locus
    // come back as negative LMS.
    return mul(lms_to_xyz_matrix, {root[0] * root[0] * root[0], root[1] * root[1] * root[1],
                                   root[2] * root[2] * root[2]});
}

Vec3 oklab_to_oklch(const Vec3& oklab) noexcept
{
    return to_polar_with_grey(oklab);
}

Vec3 oklch_to_oklab(const Vec3& oklch) noexcept
{
    return from_polar(oklch);
}

Vec3 xyz_to_oklch(const Vec3& xyz) noexcept
{
    return to_polar_with_grey(xyz_to_oklab(xyz));
}

Vec3 oklch_to_xyz(const Vec3& oklch) noexcept
{
    return oklab_to_xyz(from_polar(oklch));
}

}  // namespace tintora::colorimetry
