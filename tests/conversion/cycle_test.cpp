#include "conversion/cycle.hpp"

#include "conversion/number_text.hpp"
#include "conversion/systems.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

using conversion::CycleResult;
using conversion::format_fixed;
using conversion::run_cycle;
using conversion::Triple;
namespace no = conversion::system_no;

std::string shown(const Triple& t)
{
    return format_fixed(t[0], 2) + " " + format_fixed(t[1], 2) + " " + format_fixed(t[2], 2);
}

struct CycleCase {
    int source;
    int target;
    Triple values;
    std::string_view target_text;  // K2 L2 M2 as the result window shows them
    std::string_view sample_color;
    const char* what;
};

// clang-format off
constexpr CycleCase cycle_cases[] = {
    {no::rgb, no::cmy, {1, 1, 1},            "254.00 254.00 254.00", "#010101", "the first cycle's defaults"},
    {no::rgb, no::rgb, {12.5, 0, 255},       "12.50 0.00 255.00",    "#0c00ff", "same system: the typed values, unchanged"},
    {no::lab, no::rgb, {100, 0, 0},          "255.00 254.99 254.95", "#fffefe", "D65 white in L*a*b*: red above 1, the fit scales"},
    {no::xyz, no::rgb, {0, 100, 0},          "0.00 255.00 207.42",   "#00ffcf", "the fit shifts, then scales"},
    {no::xyz, no::yxy, {0, 100, 0},          "100.00 0.00 100.00",   "#00ffcf", "Yxy shows the unfitted XYZ"},
    {no::xyz, no::rgb, {100, 100, 100},      "255.00 229.56 225.27", "#ffe5e1", "equal XYZ is a pinkish white"},
    {no::hsv, no::rgb, {30, 100, 100},       "255.00 127.50 0.00",   "#ff7f00", "the sample colour truncates 127.5"},
    {no::hsv, no::rgb, {120, 50, 80},        "102.00 204.00 102.00", "#66cc66", "a muted green"},
    {no::hsv, no::rgb, {360, 100, 100},      "255.00 0.00 0.00",     "#ff0000", "hue 360 is hue 0"},
    {no::rgb, no::hsv, {255, 128, 0},        "30.12 100.00 100.00",  "#ff8000", "orange in HSV"},
    {no::yxy, no::xyz, {100, 31.27, 32.9},   "95.05 100.00 108.91",  "#fefffe", "the D65 chromaticity typed as Yxy"},
    {no::luv, no::xyz, {100, 0, 0},          "95.04 100.00 108.94",  "#fefeff", "the white of the rounded u'n, v'n"},
    {no::rgb, no::yxy, {0, 0, 0},            "0.00 nan nan",         "#000000", "black has no chromaticity"},
    {no::rgb, no::lab, {255, 255, 255},      "100.00 0.00 0.00",     "#ffffff", "sRGB white is exactly neutral"},
    // The formulas' order of operations decides the last digit or the sign of these.
    {no::xyz, no::yxy, {3, 87, 70},          "87.00 1.88 54.37",     "#00fff9", "y as Y/(X+Y+Z), then times 100"},
    {no::xyz, no::yxy, {11, 51, 98},         "51.00 6.87 31.87",     "#00feff", "x as X/(X+Y+Z), then times 100"},
    {no::yxy, no::xyz, {1, 1, 24},           "0.04 1.00 3.13",       "#008792", "Z as 100·Y/y − Y − X"},
    {no::yxy, no::xyz, {1, 3, 97},           "0.03 1.00 -0.00",      "#005428", "a Z that rounds below zero keeps its sign"},
    {no::lab, no::xyz, {3, -13, -128},       "-0.00 0.33 56.54",     "#00dcff", "a small negative X shows as -0.00"},
    // Sources whose formulas have no value are taken as black.
    {no::yxy, no::rgb, {50, 30, 0},          "0.00 0.00 0.00",       "#000000", "Yxy with y = 0"},
    {no::luv, no::xyz, {0, 40, -40},         "0.00 0.00 0.00",       "#000000", "L*u*v* with L* = 0"},
    // Hues beyond 0 to 360 reach the cycle when the start window is closed after a failed range test.
    {no::hsv, no::rgb, {-30, 100, 100},      "255.00 0.00 127.50",   "#ff007f", "hue -30 is hue 330"},
    {no::hsv, no::rgb, {390, 100, 100},      "255.00 127.50 0.00",   "#ff7f00", "hue 390 is hue 30"},
};
// clang-format on

TEST(ConversionCycle, ShowsWhatTheResultWindowShows)
{
    for (const CycleCase& c : cycle_cases) {
        SCOPED_TRACE(c.what);
        const CycleResult r = run_cycle(c.source, c.target, c.values[0], c.values[1], c.values[2]);
        EXPECT_EQ(shown(r.target), c.target_text);
        EXPECT_EQ(r.sample_color, c.sample_color);
    }
}

TEST(ConversionCycle, GivesUvPrimeOnlyForALuvTarget)
{
    for (int source = 1; source <= conversion::system_count; ++source) {
        for (int target = 1; target <= conversion::system_count; ++target) {
            SCOPED_TRACE(testing::Message() << source << " -> " << target);
            EXPECT_EQ(run_cycle(source, target, 50, 20, 30).uv.has_value(), target == no::luv);
        }
    }
    const CycleResult white = run_cycle(no::luv, no::luv, 100, 0, 0);
    EXPECT_EQ(shown(white.target), "100.00 0.00 0.00");
    ASSERT_TRUE(white.uv.has_value());
    EXPECT_EQ(format_fixed(white.uv->u, 2), "19.78");
    EXPECT_EQ(format_fixed(white.uv->v, 2), "46.83");

    const CycleResult black = run_cycle(no::rgb, no::luv, 0, 0, 0);
    ASSERT_TRUE(black.uv.has_value());
    EXPECT_EQ(format_fixed(black.uv->u, 2), "nan");
    EXPECT_EQ(format_fixed(black.uv->v, 2), "nan");
    EXPECT_EQ(shown(black.target), "0.00 0.00 0.00");
}

TEST(ConversionCycle, TellsWhetherTheGamutFitChangedTheColour)
{
    EXPECT_FALSE(run_cycle(no::rgb, no::xyz, 255, 0, 255).fitted);
    EXPECT_FALSE(run_cycle(no::hsv, no::rgb, 200, 100, 100).fitted);
    EXPECT_TRUE(run_cycle(no::xyz, no::rgb, 0, 100, 0).fitted);   // shifted and scaled
    EXPECT_TRUE(run_cycle(no::lab, no::rgb, 100, 0, 0).fitted);   // scaled only
    EXPECT_FALSE(run_cycle(no::lab, no::rgb, 50, 0, 0).fitted);   // a grey inside the gamut
}

TEST(ConversionCycle, DominantWavelengthOfGreysAndPurples)
{
    EXPECT_TRUE(std::isnan(run_cycle(no::rgb, no::cmy, 1, 1, 1).dw));
    EXPECT_TRUE(std::isnan(run_cycle(no::rgb, no::cmy, 0, 0, 0).dw));
    EXPECT_TRUE(std::isnan(run_cycle(no::hsv, no::rgb, 123, 0, 77).dw));
    const double green = run_cycle(no::rgb, no::rgb, 0, 255, 0).dw;
    EXPECT_EQ(format_fixed(green, 1), "549.1");
    EXPECT_EQ(format_fixed(run_cycle(no::rgb, no::rgb, 255, 0, 255).dw, 1), "-549.1");
}

// An XYZ beyond the doubles has no chromaticity: no wavelength, no purity, nothing fitted. The
// target values are what IEEE arithmetic gives.
TEST(ConversionCycle, WorkingXyzThatIsNotFiniteHasNoWavelength)
{
    struct Case {
        int source;
        int target;
        Triple values;
        std::string_view target_text;
        const char* what;
    };
    // clang-format off
    const Case cases[] = {
        {no::yxy, no::xyz, {1, 0, 1e-307},      "0.00 1.00 inf",   "Z = 100·Y/y overflows"},
        {no::yxy, no::xyz, {50, 50, 1e-305},    "inf 50.00 nan",   "X overflows, Z is inf − inf"},
        {no::luv, no::xyz, {50, 0, -650 * 0.4683}, "inf 18.42 inf", "v′ = 0: X and Z divide by 0"},
        {no::lab, no::xyz, {1e200, 0, 0},       "inf inf inf",     "L* far beyond its range: f³ overflows"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CycleResult r = run_cycle(c.source, c.target, c.values[0], c.values[1], c.values[2]);
        EXPECT_EQ(shown(r.target), c.target_text);
        EXPECT_TRUE(std::isnan(r.dw)) << r.dw;
        EXPECT_TRUE(std::isnan(r.purity)) << r.purity;
        EXPECT_FALSE(r.fitted);
    }
}

TEST(GamutFit, ShiftsThenScales)
{
    struct Case {
        Triple before;
        Triple after;
        bool changed;
    };
    // clang-format off
    constexpr Case cases[] = {
        {{0.2, 0.5, 0.9},   {0.2, 0.5, 0.9},   false},
        {{0.0, 1.0, 0.5},   {0.0, 1.0, 0.5},   false},  // both tests are strict
        {{-0.5, 0.0, 0.25}, {0.0, 0.5, 0.75},  true},   // shift only
        {{2.0, 1.0, 0.5},   {1.0, 0.5, 0.25},  true},   // scale only
        {{-1.0, 3.0, 0.0},  {0.0, 1.0, 0.25},  true},   // shift to 0, 4, 1, then scale by 4
    };
    // clang-format on
    for (const Case& c : cases) {
        Triple rgb = c.before;
        EXPECT_EQ(conversion::gamut_fit(rgb), c.changed);
        EXPECT_EQ(rgb, c.after);
    }
}

TEST(SampleColor, IsDefinedForEveryInput)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Triple rgb;
        std::string_view text;
    };
    // clang-format off
    const Case cases[] = {
        {{1.0, 0.5, 0.0},         "#ff7f00"},  // 127.5 is cut to 127
        {{0.4, 0.8, 0.4},         "#66cc66"},
        {{1.0 / 255, 0.999, 0.0}, "#01fe00"},
        {{nan, -nan, 0.5},        "#00007f"},  // no number counts as 0
        {{inf, -inf, 0.5},        "#00007f"},
        {{-3.0, 7.0, 1e300},      "#00ffff"},  // clamped to 0 to 255
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(conversion::sample_color(c.rgb), c.text);
    }
}

}  // namespace
