#include "colorimetry/d50.hpp"

#include "colorimetry/white_point.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tintora {
namespace {

using namespace colorimetry;

// Bradford takes the D65 white to the D50 white, which is L*a*b* (100, 0, 0) relative to it.
TEST(D50, TakesTheD65WhiteToTheD50White)
{
    const Vec3 xyz = xyz_to_xyz_d50(d65_xyz);
    EXPECT_NEAR(xyz[0], 96.42956764295676, 5e-14);  // within 4 units in the last place
    EXPECT_NEAR(xyz[1], 100.0, 5e-14);
    EXPECT_NEAR(xyz[2], 82.51046025104602, 5e-14);
    const Vec3 lab = xyz_to_lab_d50(d65_xyz);
    EXPECT_NEAR(lab[0], 100.0, 3e-14);
    EXPECT_LT(std::hypot(lab[1], lab[2]), 1e-12);
    EXPECT_EQ(xyz_to_lch_d50(d65_xyz)[2], 0.0);  // grey: no hue
    const Vec3 back = lab_d50_to_xyz({100.0, 0.0, 0.0});
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(back[i], d65_xyz[i], 5e-16);
    }
}

// L*a*b* relative to D50 takes its white's ratios: a colour of XYZ-D50 (X, Y, Z) has the L*a*b*
// that CIE 015's formulas give for X/Xn, Y/Yn, Z/Zn. Worked: Y/Yn = 0.5 gives
// L* = 116·0.5^(1/3) − 16 = 76.0693; Y/Yn = 0.005, below ε, L* = κ·0.005 = 4.5165.
TEST(D50, GivesCieLabOfTheRatiosToItsWhite)
{
    struct Case {
        double ratio;
        double lightness;
    };
    constexpr Case cases[] = {{0.5, 76.06926101415557}, {0.005, 4.516481481481481}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const Vec3 xyz_d50{100 * c.ratio * d50_xyz[0], 100 * c.ratio, 100 * c.ratio * d50_xyz[2]};
        const Vec3 lab = xyz_to_lab_d50(xyz_d50_to_xyz(xyz_d50));
        EXPECT_NEAR(lab[0], c.lightness, 1e-12);
        EXPECT_LT(std::hypot(lab[1], lab[2]), 1e-12);
    }
}

// The inverse's two pieces meet at L* = 8 (f = 6/29), as the exact ratios make them.
TEST(D50, InverseIsContinuousAtTheJoin)
{
    const double below = std::nextafter(8.0, 0.0);
    const double above = std::nextafter(8.0, 100.0);
    const Vec3 a = lab_d50_to_xyz({below, 10.0, -10.0});
    const Vec3 b = lab_d50_to_xyz({above, 10.0, -10.0});
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(a[i], b[i], 1e-15);
    }
}

}  // namespace
}  // namespace tintora
