#include "colorimetry/polar.hpp"

#include "tests/support/expect_near.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace tintora {
namespace {

using colorimetry::Vec3;
using test_support::expect_near;

// Each component the same double, and a zero of the same sign (EXPECT_EQ takes −0 for +0).
void expect_identical(const Vec3& actual, const Vec3& expected)
{
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "component " << i;
        EXPECT_EQ(std::signbit(actual[i]), std::signbit(expected[i])) << "sign of component " << i;
    }
}

// The axes and the diagonals, where C and h are known exactly, and 3-4-5.
TEST(Polar, AxesAndKnownAnglesGiveExactChromaAndHue)
{
    struct Case {
        Vec3 lab;
        Vec3 lch;
    };
    // clang-format off
    const Case cases[] = {
        {{50, 10, 0},   {50, 10, 0}},
        {{50, 0, 10},   {50, 10, 90}},
        {{50, -10, 0},  {50, 10, 180}},
        {{50, 0, -10},  {50, 10, 270}},
        {{50, 7, 7},    {50, std::hypot(7.0, 7.0), 45}},
        {{50, -7, 7},   {50, std::hypot(7.0, 7.0), 135}},
        {{50, 3, -4},   {50, 5, 360 - 53.130102354155978703}},  // atan(4/3) in degrees
        {{50, -3, -4},  {50, 5, 180 + 53.130102354155978703}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a = " << c.lab[1] << ", b = " << c.lab[2]);
        const Vec3 lch = colorimetry::lab_to_lch(c.lab);
        EXPECT_EQ(lch[0], c.lch[0]);
        EXPECT_EQ(lch[1], c.lch[1]);
        EXPECT_NEAR(lch[2], c.lch[2], 1e-12);
    }
    // The axes are exact, not merely near.
    expect_identical(colorimetry::lab_to_lch({50, 0, 10}), {50, 10, 90});
    expect_identical(colorimetry::lab_to_lch({50, -10, 0}), {50, 10, 180});
    expect_identical(colorimetry::lab_to_lch({50, 0, -10}), {50, 10, 270});
}

// Multiples of 90° put the point exactly on an axis: a* or b* is +0, not 6e-16 or −0.
TEST(Polar, HuesOnTheAxesGiveExactZeros)
{
    struct Case {
        double hue;
        Vec3 lab;
    };
    // clang-format off
    const Case cases[] = {
        {0,    {50, 10, 0}},
        {90,   {50, 0, 10}},
        {180,  {50, -10, 0}},
        {270,  {50, 0, -10}},
        {360,  {50, 10, 0}},
        {450,  {50, 0, 10}},
        {-90,  {50, 0, -10}},
        {-180, {50, -10, 0}},
        {-0.0, {50, 10, 0}},
        {720 + 270, {50, 0, -10}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h = " << c.hue);
        expect_identical(colorimetry::lch_to_lab({50, 10, c.hue}), c.lab);
    }
}

// Off the axes, where cos and sin have closed forms: 30°, 60° and their mirror images, and 3-4-5.
TEST(Polar, CartesianOfKnownAngles)
{
    const double half_root3 = std::sqrt(3.0) / 2.0;
    expect_near(colorimetry::lch_to_lab({50, 10, 30}), {50, 10 * half_root3, 5}, 1e-14);
    expect_near(colorimetry::lch_to_lab({50, 10, 60}), {50, 5, 10 * half_root3}, 1e-14);
    expect_near(colorimetry::lch_to_lab({50, 10, 150}), {50, -10 * half_root3, 5}, 1e-14);
    expect_near(colorimetry::lch_to_lab({50, 10, -60}), {50, 5, -10 * half_root3}, 1e-14);
    expect_near(colorimetry::lch_to_lab({50, 5, 360 - 53.130102354155978703}), {50, 3, -4}, 1e-14);
}

// A zero chroma has no hue: it shows 0 (never −0, nor the ±180 that atan2 gives for a −0 a*),
// and any hue with a zero chroma goes back to a* = b* = +0.
TEST(Polar, ZeroChromaShowsHueZero)
{
    const double zeros[] = {0.0, -0.0};
    for (const double a : zeros) {
        for (const double b : zeros) {
            SCOPED_TRACE(testing::Message() << "a = " << a << ", b = " << b);
            expect_identical(colorimetry::to_polar({37.5, a, b}), {37.5, 0, 0});
        }
    }
    for (const double hue : {0.0, 90.0, 123.4, 180.0, 270.0, 359.0, -45.0}) {
        SCOPED_TRACE(testing::Message() << "h = " << hue);
        expect_identical(colorimetry::from_polar({37.5, 0, hue}), {37.5, 0, 0});
    }
    // A tiny chroma is still a chroma: it keeps its hue.
    EXPECT_NEAR(colorimetry::to_polar({50, 1e-300, -1e-300})[2], 315, 1e-12);
    EXPECT_EQ(colorimetry::to_polar({50, -1e-300, 0})[2], 180);
}

// The hue is 0 to below 360: never 360, never −0, whatever the zeros' signs and the rounding.
TEST(Polar, HueIsNeverThreeSixtyNorMinusZero)
{
    // atan2 gives −1e-20 rad; that plus 360 rounds to 360 in doubles.
    expect_identical(colorimetry::to_polar({50, 1, -1e-20}), {50, 1, 0});
    // atan2(−0, 10) is −0.
    expect_identical(colorimetry::to_polar({50, 10, -0.0}), {50, 10, 0});
    // atan2(±0, −10) is ±180; both are the hue 180.
    expect_identical(colorimetry::to_polar({50, -10, -0.0}), {50, 10, 180});
    expect_identical(colorimetry::to_polar({50, -10, 0.0}), {50, 10, 180});
    // Just below 0 but far enough from it to be below 360.
    const double below = colorimetry::to_polar({50, 1, -1e-12})[2];
    EXPECT_LT(below, 360.0);
    EXPECT_GT(below, 359.99999);
}

// Lab → LCh → Lab and LCh → Lab → LCh at random points of the usual ranges; L* untouched.
TEST(Polar, RoundTripsWithinTwelveDecimals)
{
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> lightness(0.0, 100.0);
    std::uniform_real_distribution<double> axis(-200.0, 200.0);
    std::uniform_real_distribution<double> chroma(1.0, 200.0);
    std::uniform_real_distribution<double> hue(0.0, 360.0);
    for (int i = 0; i < 10000; ++i) {
        const Vec3 lab = {lightness(random), axis(random), axis(random)};
        const Vec3 back = colorimetry::lch_to_lab(colorimetry::lab_to_lch(lab));
        EXPECT_EQ(back[0], lab[0]);
        EXPECT_NEAR(back[1], lab[1], 1e-12) << lab[1] << ' ' << lab[2];
        EXPECT_NEAR(back[2], lab[2], 1e-12) << lab[1] << ' ' << lab[2];

        const Vec3 lch = {lightness(random), chroma(random), hue(random)};
        const Vec3 again = colorimetry::lab_to_lch(colorimetry::lch_to_lab(lch));
        EXPECT_EQ(again[0], lch[0]);
        EXPECT_NEAR(again[1], lch[1], 1e-12) << lch[1] << ' ' << lch[2];
        // The hue's distance the short way round the circle.
        const double turn = std::fabs(again[2] - lch[2]);
        EXPECT_LE(std::fmin(turn, 360.0 - turn), 1e-12) << lch[1] << ' ' << lch[2];
        EXPECT_GE(again[2], 0.0);
        EXPECT_LT(again[2], 360.0);
    }
}

// nan and inf flow through as nan and inf, without a trap.
TEST(Polar, NonFiniteValuesFlowThrough)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Vec3 from_nan_hue = colorimetry::from_polar({50, 10, nan});
    EXPECT_TRUE(std::isnan(from_nan_hue[1]));
    EXPECT_TRUE(std::isnan(from_nan_hue[2]));
    const Vec3 from_inf_hue = colorimetry::from_polar({50, 10, inf});
    EXPECT_TRUE(std::isnan(from_inf_hue[1]));
    EXPECT_TRUE(std::isnan(from_inf_hue[2]));
    const Vec3 of_nan = colorimetry::to_polar({nan, nan, 1});
    EXPECT_TRUE(std::isnan(of_nan[0]));
    EXPECT_TRUE(std::isnan(of_nan[1]));
    EXPECT_TRUE(std::isnan(of_nan[2]));
    EXPECT_EQ(colorimetry::to_polar({50, inf, 1})[1], inf);
}

}  // namespace
}  // namespace tintora
