/*
 * Tests sRGB decoding and the sRGB-to-XYZ conversion. The decoding cases sit on both sides of the
 * transfer function's 0.04045 break. The conversion tests check that the primaries and white have
 * their chromaticities and luminances, and that white lands bit for bit on d65_xyz. They also
 * check that greys spanning hundreds of orders of magnitude keep the white's chromaticity within
 * grey_tolerance.
 */
#include "colorimetry/srgb.hpp"

#include "colorimetry/chromaticity.hpp"
#include "colorimetry/dominant_wavelength.hpp"
#include "colorimetry/white_point.hpp"

#include <gtest/gtest.h>

namespace tintora {
namespace {

using colorimetry::srgb_decode;
using colorimetry::srgb_to_xyz;
using colorimetry::Vec3;
using colorimetry::xyz_to_xy;

TEST(SrgbDecode, FollowsBothPiecesOfTheTransferFunction)
{
    struct Case {
        double encoded;
        double linear;
        const char* what;
    };
    // clang-format off
    constexpr Case cases[] = {
        {0.0,           0.0,           "black"},
        {0.04045,       0.04045/12.92, "top of the linear piece"},
        {0.5,           0.2140411404,  "mid grey"},
        {128.0 / 255.0, 0.2158605001,  "8-bit 128"},
        {1.0,           1.0,           "white, exactly"},
        {-0.02,         -0.02 / 12.92, "below 0 stays linear"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected values carry ten decimals, so 1e-10 is the most the table can ask.
        EXPECT_NEAR(srgb_decode(c.encoded), c.linear, 1e-10);
    }
    // White must decode to exactly 1, which the 1e-10 tolerance above would not require.
    EXPECT_EQ(srgb_decode(1.0), 1.0);
}

TEST(SrgbToXyz, PrimariesAndWhiteHaveTheirChromaticities)
{
    struct Case {
        Vec3 rgb;
        double x;
        double y;
        double luminance;  // the Y of the primary, as the standard rounds it
    };
    constexpr Case cases[] = {
        {{1, 0, 0}, 0.64, 0.33, 0.2126},
        {{0, 1, 0}, 0.30, 0.60, 0.7152},
        {{0, 0, 1}, 0.15, 0.06, 0.0722},
        {{1, 1, 1}, 0.3127, 0.3290, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const Vec3 xyz = srgb_to_xyz(c.rgb);
        EXPECT_NEAR(xyz_to_xy(xyz).x, c.x, 1e-15);
        EXPECT_NEAR(xyz_to_xy(xyz).y, c.y, 1e-15);
        // 5e-5 is half a unit in the fourth decimal, so Y only has to round to the tabled value.
        EXPECT_NEAR(xyz[1], c.luminance, 5e-5);
    }
}

TEST(SrgbToXyz, WhiteLandsExactlyOnTheReferenceWhite)
{
    const Vec3 white = srgb_to_xyz({1, 1, 1});
    EXPECT_EQ(white[0], colorimetry::d65_xyz[0]);
    EXPECT_EQ(white[1], colorimetry::d65_xyz[1]);
    EXPECT_EQ(white[2], colorimetry::d65_xyz[2]);
}

// Every R = G = B grey must count as grey for the dominant wavelength.
TEST(SrgbToXyz, GreysKeepTheWhitesChromaticity)
{
    // Multiplying by 1.7 from 1e-300 gives about 1300 greys before passing 1. The smallest ones
    // test that tiny X, Y and Z still divide to the white's x and y.
    for (double c = 1e-300; c <= 1.0; c *= 1.7) {
        SCOPED_TRACE(c);
        const auto xy = xyz_to_xy(srgb_to_xyz({c, c, c}));
        EXPECT_NEAR(xy.x, 0.3127, colorimetry::grey_tolerance);
        EXPECT_NEAR(xy.y, 0.3290, colorimetry::grey_tolerance);
    }
}

}  // namespace
}  // namespace tintora
