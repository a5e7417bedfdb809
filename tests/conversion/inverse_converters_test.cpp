#include "conversion/inverse_converters.hpp"

#include "tests/support/expect_near.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tintora {
namespace {

using conversion::Triple;

using test_support::expect_near;

TEST(XyzToRgb, KeepsComponentsOutsideZeroToOne)
{
    // The program's own coefficients put the D65 white slightly outside 0 to 1.
    const Triple white = conversion::XYZ_RGB{}.convert(95.047, 100, 108.883);
    EXPECT_GT(white[0], 1.0);
    EXPECT_GT(white[1], 1.0);
    EXPECT_LT(white[2], 1.0);
    expect_near(white, {1, 1, 1}, 2e-3);

    expect_near(conversion::XYZ_RGB{}.convert(0, 0, 0), {0, 0, 0}, 0);
    // Negative linear components take the linear piece, unclipped.
    expect_near(conversion::XYZ_RGB{}.convert(0, 100, 0), {-19.86, 1.32, -2.64}, 5e-3);
}

TEST(XyzToRgb, GivesTheSrgbPrimariesBack)
{
    // XYZ of the sRGB primaries from IEC 61966-2-1's four-decimal matrix.
    expect_near(conversion::XYZ_RGB{}.convert(41.24, 21.26, 1.93), {1, 0, 0}, 2e-3);
    expect_near(conversion::XYZ_RGB{}.convert(35.76, 71.52, 11.92), {0, 1, 0}, 2e-3);
    expect_near(conversion::XYZ_RGB{}.convert(18.05, 7.22, 95.05), {0, 0, 1}, 2e-3);
}

TEST(LabToXyz, GivesTheWhiteAndBlackExactly)
{
    const Triple white = conversion::Lab_XYZ{}.convert(100, 0, 0);
    EXPECT_EQ(white[0], 95.047 / 100);
    EXPECT_EQ(white[1], 1.0);
    EXPECT_EQ(white[2], 108.883 / 100);
    expect_near(conversion::Lab_XYZ{}.convert(0, 0, 0), {0, 0, 0}, 0);
}

TEST(LabToXyz, TakesTheLinearPieceAtAndBelowSixTwentyNinths)
{
    // L* = 8 puts fy exactly at 24/116 = 6/29: the linear piece, Y = 8/κ = 216/24389, the
    // CIE's Y/Yn where L* = 8.
    EXPECT_NEAR(conversion::Lab_XYZ{}.convert(8, 0, 0)[1], 8.856451679035631e-3, 1e-17);
    // A strong b* pushes fz below 6/29 on its own (fz = 66/116 − 127/200): the linear piece
    // with Zn = 108.883 and the exact κ gives Z = −0.0285196761080815..., worked out in exact
    // rational arithmetic.
    EXPECT_NEAR(conversion::Lab_XYZ{}.convert(50, 0, 127)[2], -0.028519676108081513, 1e-16);
}

TEST(LuvToXyz, GivesTheRoundedWhiteAndHandlesBlack)
{
    expect_near(conversion::Luv_XYZ{}.convert(100, 0, 0), {0.9504, 1.0, 1.0894}, 1e-4);
    EXPECT_EQ(conversion::Luv_XYZ{}.convert(100, 0, 0)[1], 1.0);
    // L* = 8 is the last lightness on the linear piece: Y = 8/903.3.
    EXPECT_EQ(conversion::Luv_XYZ{}.convert(8, 0, 0)[1], 8 / 903.3);
    // L* = 0 has no chromaticity: black, not nan.
    expect_near(conversion::Luv_XYZ{}.convert(0, 50, -50), {0, 0, 0}, 0);
}

TEST(HsvToRgb, FollowsTheHexcone)
{
    struct Case {
        Triple hsv;
        Triple rgb;
        const char* what;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    const Case cases[] = {
        {{120, 0.5, 0.8}, {0.4, 0.8, 0.4}, "sector 2"},
        {{30, 1, 1},      {1, 0.5, 0},     "sector 0"},
        {{360, 1, 1},     {1, 0, 0},       "hue 360 is hue 0"},
        {{0, 1, 1},       {1, 0, 0},       "hue 0"},
        {{210, 1, 1},     {0, 0.5, 1},     "sector 3"},
        {{270, 1, 1},     {0.5, 0, 1},     "sector 4"},
        {{330, 1, 1},     {1, 0, 0.5},     "sector 5"},
        {{77, 0, 0.3},    {0.3, 0.3, 0.3}, "no saturation is grey whatever the hue"},
        {{nan, 0, 0.3},   {0.3, 0.3, 0.3}, "even a hue that is no number"},
        {{-30, 1, 1},     {1, 0, 0.5},     "hue below 0 is taken modulo 360"},
        {{750, 1, 1},     {1, 0.5, 0},     "hue above 360 too"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_near(conversion::HSV_RGB{}.convert(c.hsv[0], c.hsv[1], c.hsv[2]), c.rgb, 1e-15);
    }
    const Triple endless = conversion::HSV_RGB{}.convert(inf, 1, 1);
    EXPECT_TRUE(std::isnan(endless[0]) && std::isnan(endless[1]) && std::isnan(endless[2]));
}

}  // namespace
}  // namespace tintora
