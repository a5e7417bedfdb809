/*
 * Exercises run_cycle and convert_colour, which take source and target system numbers and three
 * values and return a CycleResult. That result holds the target triple, an optional u′v′, a sample
 * colour, a fitted flag, and the dominant wavelength and purity. Results are compared as
 * two-decimal text against the worked-example tables. Further tests check that u′v′ appears only
 * for a Luv target, when the gamut fit reports a change, and that greys and non-finite working XYZ
 * give a nan wavelength. gamut_fit and sample_color are also tested directly on edge inputs.
 */
#include "conversion/cycle.hpp"

#include "conversion/systems.hpp"
#include "tests/support/worked_examples.hpp"
#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace tintora {
namespace {

using conversion::CycleResult;
using conversion::run_cycle;
using conversion::Triple;
using text::format_fixed;
namespace no = conversion::system_no;

std::string shown(const Triple& t)
{
    return format_fixed(t[0], 2) + " " + format_fixed(t[1], 2) + " " + format_fixed(t[2], 2);
}

TEST(ConversionCycle, ShowsWhatTheResultWindowShows)
{
    using Examples = std::span<const test_support::WorkedExample>;
    // Both the worked and the unchecked tables pass through the same checks.
    for (const Examples table :
         {Examples(test_support::worked_examples), Examples(test_support::unchecked_examples)}) {
        for (const test_support::WorkedExample& c : table) {
            SCOPED_TRACE(c.what);
            const CycleResult r =
                run_cycle(c.source, c.target, c.values[0], c.values[1], c.values[2]);
            EXPECT_EQ(shown(r.target), c.shown_target);
            // Without u′v′ the text is empty, so every case with a non-Luv target must hold an
            // empty shown_uv.
            EXPECT_EQ(r.uv ? format_fixed(r.uv->u, 2) + " " + format_fixed(r.uv->v, 2) : "",
                      c.shown_uv);
            EXPECT_EQ(r.sample_color(), c.sample_color);
            EXPECT_EQ(r.fitted, c.fitted);
            // Without the wavelength, the same results but for it.
            const CycleResult w = conversion::convert_colour(c.source, c.target, c.values[0],
                                                             c.values[1], c.values[2]);
            EXPECT_EQ(shown(w.target), c.shown_target);
            EXPECT_EQ(w.sample_color(), c.sample_color);
            EXPECT_EQ(w.fitted, c.fitted);
            EXPECT_TRUE(std::isnan(w.dw) && std::isnan(w.purity));
        }
    }
}

TEST(ConversionCycle, GivesUvPrimeOnlyForALuvTarget)
{
    // System numbers run from 1 to system_count inclusive, and every pair is tried, a system to
    // itself included.
    for (int source = 1; source <= conversion::system_count; ++source) {
        for (int target = 1; target <= conversion::system_count; ++target) {
            SCOPED_TRACE(testing::Message() << source << " -> " << target);
            EXPECT_EQ(run_cycle(source, target, 50, 20, 30).uv.has_value(), target == no::luv);
        }
    }
}

TEST(ConversionCycle, TellsWhetherTheGamutFitChangedTheColour)
{
    EXPECT_FALSE(run_cycle(no::rgb, no::xyz, 255, 0, 255).fitted);
    EXPECT_FALSE(run_cycle(no::hsv, no::rgb, 200, 100, 100).fitted);
    EXPECT_TRUE(run_cycle(no::xyz, no::rgb, 0, 100, 0).fitted);  // shifted and scaled
    EXPECT_TRUE(run_cycle(no::lab, no::rgb, 100, 0, 0).fitted);  // scaled only
    EXPECT_FALSE(run_cycle(no::lab, no::rgb, 50, 0, 0).fitted);  // a grey inside the gamut
}

TEST(ConversionCycle, DominantWavelengthOfGreysAndPurples)
{
    // White, black and an HSV colour with zero saturation are all greys, which have no dominant
    // wavelength.
    EXPECT_TRUE(std::isnan(run_cycle(no::rgb, no::cmy, 1, 1, 1).dw));
    EXPECT_TRUE(std::isnan(run_cycle(no::rgb, no::cmy, 0, 0, 0).dw));
    EXPECT_TRUE(std::isnan(run_cycle(no::hsv, no::rgb, 123, 0, 77).dw));
    const double green = run_cycle(no::rgb, no::rgb, 0, 255, 0).dw;
    EXPECT_EQ(format_fixed(green, 1), "549.1");
    // Magenta, a purple, shows as a negative wavelength, here the same 549.1 as pure green.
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
        // gamut_fit works in place and returns whether it changed anything. For (−0.5, 0, 0.25),
        // adding 0.5 gives (0, 0.5, 0.75), whose maximum is not above 1, so no scaling follows.
        Triple rgb = c.before;
        EXPECT_EQ(conversion::gamut_fit(rgb), c.changed);
        // Exact equality holds because every shift and division in these cases is exact in binary.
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
        // Each component times 255 is cut to an integer and written as two lowercase hex digits.
        // For example, 0.4 and 0.8 give 102 and 204, so "66" and "cc". In the third case, 1/255
        // gives 01 and 0.999 gives 254.745, cut to 254, which is "fe".
        EXPECT_EQ(conversion::sample_color(c.rgb), c.text);
    }
}

}  // namespace
}  // namespace tintora
