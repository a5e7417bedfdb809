#include "colorimetry/cie1976.hpp"

#include "colorimetry/srgb.hpp"
#include "colorimetry/white_point.hpp"

#include "tests/support/expect_near.hpp"

#include <gtest/gtest.h>

namespace tintora {
namespace {

using colorimetry::Vec3;

using test_support::expect_near;

// The sRGB primaries and two secondaries in CIE 1976 coordinates as colour references list them
// for D65, to two decimals. They use the white XYZ 0.95047/1/1.08883 and the four-decimal sRGB
// matrix; our white is xy 0.3127/0.3290, which moves the second decimal by a few units at most.
struct ReferenceCase {
    const char* what;
    Vec3 rgb;
    Vec3 expected;
};
// clang-format off
constexpr ReferenceCase lab_cases[] = {
    {"red",     {1, 0, 0}, {53.24,  80.09,   67.20}},
    {"green",   {0, 1, 0}, {87.73, -86.18,   83.18}},
    {"blue",    {0, 0, 1}, {32.30,  79.19, -107.86}},
    {"yellow",  {1, 1, 0}, {97.14, -21.55,   94.48}},
    {"magenta", {1, 0, 1}, {60.32,  98.23,  -60.82}},
};
constexpr ReferenceCase luv_cases[] = {
    {"red",     {1, 0, 0}, {53.24, 175.01,   37.76}},
    {"green",   {0, 1, 0}, {87.73, -83.07,  107.41}},
    {"blue",    {0, 0, 1}, {32.30,  -9.40, -130.35}},
};
// clang-format on

TEST(Cie1976, MatchesPublishedValuesOfTheSrgbPrimaries)
{
    for (const ReferenceCase& c : lab_cases) {
        SCOPED_TRACE(testing::Message() << "L*a*b* of " << c.what);
        expect_near(colorimetry::xyz_to_lab(colorimetry::srgb_to_xyz(c.rgb)), c.expected, 0.05);
    }
    for (const ReferenceCase& c : luv_cases) {
        SCOPED_TRACE(testing::Message() << "L*u*v* of " << c.what);
        expect_near(colorimetry::xyz_to_luv(colorimetry::srgb_to_xyz(c.rgb)), c.expected, 0.05);
    }
}

TEST(Cie1976, WhiteIsExactlyNeutral)
{
    const Vec3 lab = colorimetry::xyz_to_lab(colorimetry::d65_xyz);
    const Vec3 luv = colorimetry::xyz_to_luv(colorimetry::d65_xyz);
    EXPECT_EQ(lab[0], 100.0);
    EXPECT_EQ(lab[1], 0.0);
    EXPECT_EQ(lab[2], 0.0);
    EXPECT_EQ(luv[0], 100.0);
    EXPECT_EQ(luv[1], 0.0);
    EXPECT_EQ(luv[2], 0.0);
}

TEST(Cie1976, BlackIsZeroNotNan)
{
    const Vec3 lab = colorimetry::xyz_to_lab({0, 0, 0});
    const Vec3 luv = colorimetry::xyz_to_luv({0, 0, 0});
    expect_near(lab, {0, 0, 0}, 0);
    expect_near(luv, {0, 0, 0}, 0);
}

// Below ε = 216/24389 the lightness is linear, L* = κ·Y with κ = 24389/27, and the two pieces
// meet at ε, where L* = 8.
TEST(Cie1976, DarkColoursUseTheLinearPiece)
{
    EXPECT_NEAR(colorimetry::xyz_to_lab({0.001 * 0.95, 0.001, 0.001 * 1.09})[0], 0.903296296, 1e-9);
    const double at_epsilon = colorimetry::cie_epsilon;
    EXPECT_NEAR(colorimetry::xyz_to_lab({0, at_epsilon, 0})[0], 8.0, 1e-12);
    EXPECT_NEAR(colorimetry::xyz_to_lab({0, at_epsilon * (1 + 1e-12), 0})[0], 8.0, 1e-9);
    EXPECT_NEAR(colorimetry::xyz_to_luv({0, at_epsilon, 0})[0], 8.0, 1e-12);
}

}  // namespace
}  // namespace tintora
