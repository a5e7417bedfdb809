#include "colorimetry/rgb_spaces.hpp"

#include "colorimetry/chromaticity.hpp"
#include "colorimetry/white_point.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace tintora {
namespace {

using namespace colorimetry;
using limits = std::numeric_limits<double>;

// Units in the last place of `exact` by which `value` misses it.
double ulps_off(double value, long double exact)
{
    const double nearest = static_cast<double>(exact);
    const double ulp = std::nextafter(nearest, limits::infinity()) - nearest;
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

// Both powers against the x87 power in 64-bit precision (an error near 2^-64), on values where
// the transfer functions take them and on random values over the fast paths' whole range: x^2.4
// within 2.5 units in the last place, x^(1/2.4) within 1.25 times the cube root's 4 and 1.5 more.
TEST(Powers, AreWithinAFewUlpsOfTheExactPower)
{
    std::mt19937_64 random(2020);
    std::uniform_real_distribution<double> light(0.0, 1.2);
    std::uniform_real_distribution<double> exponent(-390.0, 390.0);
    double worst_decode = 0;
    double worst_encode = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const double x = i % 2 == 0 ? light(random) : std::exp2(exponent(random));
        if (x == 0) {
            continue;
        }
        const long double wide = x;
        worst_decode =
            std::max(worst_decode, ulps_off(twelve_fifths_power(x), std::pow(wide, 12.0L / 5.0L)));
        worst_encode =
            std::max(worst_encode, ulps_off(five_twelfths_power(x), std::pow(wide, 5.0L / 12.0L)));
    }
    EXPECT_LE(worst_decode, 2.5);
    EXPECT_LE(worst_encode, 6.5);
}

TEST(Powers, LeaveTheEdgesToTheLibrary)
{
    // x^2.4 of 1e-300 and of the smallest subnormal is below the doubles: 0.
    constexpr double values[] = {0.0, 1.0, 1e-300, 4.9e-324, 1e300};
    for (const double x : values) {
        SCOPED_TRACE(x);
        const long double wide = x;
        EXPECT_EQ(twelve_fifths_power(x), static_cast<double>(std::pow(wide, 12.0L / 5.0L)));
        EXPECT_LE(ulps_off(five_twelfths_power(x), std::pow(wide, 5.0L / 12.0L)), 6.5);
    }
    EXPECT_EQ(twelve_fifths_power(limits::infinity()), limits::infinity());
    EXPECT_EQ(five_twelfths_power(limits::infinity()), limits::infinity());
    EXPECT_TRUE(std::isnan(twelve_fifths_power(limits::quiet_NaN())));
    EXPECT_TRUE(std::isnan(five_twelfths_power(limits::quiet_NaN())));
}

// sign(c)·f(|c|): each function is odd to the bit, −0 stays −0, inf stays inf and nan nan.
TEST(TransferFunctions, AreOddAndPassInfinitiesAndNan)
{
    using Function = double (*)(double) noexcept;
    constexpr Function functions[] = {srgb_curve_decode, srgb_curve_encode, gamma_decode,
                                      gamma_encode};
    constexpr double values[] = {0.001, 0.0031308, 0.04045, 0.2, 0.5, 1.0, 1.5, 1e3};
    for (const Function f : functions) {
        for (const double v : values) {
            SCOPED_TRACE(v);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(f(-v)), std::bit_cast<std::uint64_t>(-f(v)));
        }
        EXPECT_TRUE(std::signbit(f(-0.0)));
        EXPECT_EQ(f(limits::infinity()), limits::infinity());
        EXPECT_EQ(f(-limits::infinity()), -limits::infinity());
        EXPECT_TRUE(std::isnan(f(limits::quiet_NaN())));
    }
}

TEST(TransferFunctions, FollowTheirPieces)
{
    // The sRGB curve's linear piece up to its threshold (IEC 61966-2-1 takes the threshold itself
    // into it), and the pure gamma of Rec. 2020 with no linear piece at all.
    EXPECT_EQ(srgb_curve_decode(0.04045), 0.04045 / 12.92);
    EXPECT_EQ(srgb_curve_encode(0.0031308), 12.92 * 0.0031308);
    EXPECT_NEAR(srgb_curve_decode(0.5), 0.21404114048223255, 1e-16);  // ((0.555)/1.055)^2.4
    EXPECT_NEAR(srgb_curve_encode(0.21404114048223255), 0.5, 2e-16);
    EXPECT_NEAR(gamma_decode(0.5), 0.18946457081379978, 1e-16);   // 2^-2.4
    EXPECT_NEAR(gamma_encode(0.01), 0.14677992676220697, 1e-16);  // 0.01^(1/2.4)
    EXPECT_EQ(gamma_decode(1.0), 1.0);
    EXPECT_EQ(srgb_curve_encode(1.0), 1.0);
}

// Each space's white is D65 and its primaries have their chromaticities.
TEST(RgbSpaces, PrimariesAndWhiteHaveTheirChromaticities)
{
    struct Case {
        Vec3 (*to_xyz)(const Vec3&) noexcept;
        Vec3 rgb;
        double x;
        double y;
        const char* what;
    };
    // clang-format off
    const Case cases[] = {
        {linear_srgb_to_xyz, {1, 0, 0}, 0.64,  0.33,  "sRGB red"},
        {display_p3_to_xyz,  {1, 0, 0}, 0.680, 0.320, "P3 red"},
        {display_p3_to_xyz,  {0, 1, 0}, 0.265, 0.690, "P3 green"},
        {display_p3_to_xyz,  {0, 0, 1}, 0.150, 0.060, "P3 blue"},
        {rec2020_to_xyz,     {1, 0, 0}, 0.708, 0.292, "Rec. 2020 red"},
        {rec2020_to_xyz,     {0, 1, 0}, 0.170, 0.797, "Rec. 2020 green"},
        {rec2020_to_xyz,     {0, 0, 1}, 0.131, 0.046, "Rec. 2020 blue"},
        {display_p3_to_xyz,  {1, 1, 1}, 0.3127, 0.3290, "P3 white"},
        {rec2020_to_xyz,     {1, 1, 1}, 0.3127, 0.3290, "Rec. 2020 white"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Chromaticity xy = xyz_to_xy(c.to_xyz(c.rgb));
        EXPECT_NEAR(xy.x, c.x, 1e-15);
        EXPECT_NEAR(xy.y, c.y, 1e-15);
    }
    for (const Vec3& white :
         {display_p3_to_xyz({1, 1, 1}), rec2020_to_xyz({1, 1, 1}), linear_srgb_to_xyz({1, 1, 1})}) {
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(white[i], d65_xyz[i], 2.3e-16);
        }
    }
}

}  // namespace
}  // namespace tintora
