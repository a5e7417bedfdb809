#include "colorimetry/oklab.hpp"

#include "colorimetry/white_point.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tintora {
namespace {

using namespace colorimetry;

// Björn Ottosson's "Table of example XYZ and Oklab pairs" (A perceptual color space for image
// processing, 2020), to its three decimals. Its matrices were derived for another D65 than this
// one, about 1e-4 apart, well inside the table's rounding.
TEST(Oklab, GivesThePublishedExamples)
{
    struct Case {
        Vec3 xyz;
        Vec3 oklab;
    };
    // clang-format off
    constexpr Case cases[] = {
        {{0.950, 1.000, 1.089}, {1.000,  0.000,  0.000}},
        {{1.000, 0.000, 0.000}, {0.450,  1.236, -0.019}},
        {{0.000, 1.000, 0.000}, {0.922, -0.671,  0.263}},
        {{0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xyz[0] << " " << c.xyz[1] << " " << c.xyz[2]);
        const Vec3 lab = xyz_to_oklab(c.xyz);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(lab[i], c.oklab[i], 5e-4 + 2e-4) << "component " << i;
        }
    }
}

// D65 is LMS (1, 1, 1) and OKLab (1, 0, 0), to the rounding of the matrices; OKLCh shows it grey.
TEST(Oklab, TakesTheWhiteToLightnessOne)
{
    const Vec3 lab = xyz_to_oklab(d65_xyz);
    EXPECT_NEAR(lab[0], 1.0, 4.5e-16);
    EXPECT_LT(std::hypot(lab[1], lab[2]), 1e-15);
    const Vec3 lch = xyz_to_oklch(d65_xyz);
    EXPECT_EQ(lch[2], 0.0);
    const Vec3 xyz = oklab_to_xyz({1.0, 0.0, 0.0});
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(xyz[i], d65_xyz[i], 5e-16);
    }
}

TEST(Oklch, FollowsTheHueRulesOfLchAb)
{
    struct Case {
        Vec3 oklab;
        double hue;
        const char* what;
    };
    // clang-format off
    constexpr Case cases[] = {
        {{0.5,  0.0,    0.0},     0.0,   "grey: no hue"},
        {{0.5,  1e-10, -1e-10},   0.0,   "chroma below the grey limit: hue 0"},
        {{0.5,  1e-3,  -1e-3},    315.0, "a small chroma keeps its hue"},
        {{0.5,  0.1,   -1e-20},   0.0,   "just below 0: 0, not 360"},
        {{0.5, -0.1,    0.0},     180.0, "the negative a axis"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(oklab_to_oklch(c.oklab)[2], c.hue, 1e-12);
        EXPECT_LT(oklab_to_oklch(c.oklab)[2], 360.0);
    }
    // Back to OKLab: the hue's multiples of 90° exact, any hue taken modulo 360.
    const Vec3 lab = oklch_to_oklab({0.7, 0.1, 450.0});
    EXPECT_EQ(lab[1], 0.0);
    EXPECT_EQ(lab[2], 0.1);
}

}  // namespace
}  // namespace tintora
