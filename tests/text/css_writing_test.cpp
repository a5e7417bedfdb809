/*
 * Checks the CSS colour writer in three ways. A fixed table pins the exact text css_colour_text
 * gives for each form, decimal count and alpha. A seeded random round trip writes values over each
 * form's usual range, reads them back with parse_css_colour, and compares bit for bit with what
 * the fixed-decimal text shows. A second table pins when css_reads_back says the written values
 * come back unchanged. The tintora_units constant switches sRGB to 0 to 255 and XYZ to 0 to 100
 * wherever a case asks for it, and the default CssUnits is used otherwise.
 */
#include "text/css_writing.hpp"

#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>

namespace tintora {
namespace {

using text::css_colour_text;
using text::css_reads_back;
using text::CssColour;
using text::CssForm;
using text::CssUnits;
using text::parse_css_colour;

// Used as an alpha, which is written as 0, and as a channel value, which never reads back.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr CssUnits tintora_units{.srgb_255 = true, .xyz_100 = true};

// One expected writing: each of the three channels carries its own decimal count, and
// tintora_units picks the units constant over the default.
struct TextCase {
    CssForm form;
    std::array<double, 3> values;
    std::array<int, 3> decimals;
    double alpha;
    bool tintora_units;
    std::string_view text;
};

// clang-format off
const TextCase text_cases[] = {
    {CssForm::rgb,         {255, 128, 0},           {2, 2, 2}, 1,   false, "rgb(255.00 128.00 0.00)"},
    {CssForm::hex,         {255, 128, 0},           {0, 0, 0}, 1,   false, "rgb(255 128 0)"},
    {CssForm::named,       {102, 51, 153},          {2, 2, 2}, 1,   false, "rgb(102.00 51.00 153.00)"},
    {CssForm::transparent, {0, 0, 0},               {2, 2, 2}, 0,   false, "rgb(0.00 0.00 0.00 / 0)"},
    {CssForm::hsl,         {30, 100, 50},           {2, 2, 2}, 1,   false, "hsl(30.00 100.00% 50.00%)"},
    {CssForm::hwb,         {30, 0, 0.004},          {2, 2, 2}, 0.5, false, "hwb(30.00 0.00% 0.00% / 0.5)"},
    {CssForm::lab,         {67.0512, 42.826, -0.001}, {2, 2, 2}, 1, false, "lab(67.05 42.83 -0.00)"},
    {CssForm::lch,         {67.05, 85.51, 359.996}, {2, 2, 2}, 1,   false, "lch(67.05 85.51 360.00)"},
    {CssForm::oklab,       {0.7, -0.1, 0.15},       {5, 5, 5}, 1,   false, "oklab(0.70000 -0.10000 0.15000)"},
    {CssForm::oklch,       {0.7, 0.15, 50},         {5, 5, 2}, 0.5, false, "oklch(0.70000 0.15000 50.00 / 0.5)"},
    {CssForm::srgb,        {1, 0.5, 0},             {5, 5, 5}, 1,   false, "color(srgb 1.00000 0.50000 0.00000)"},
    {CssForm::srgb_linear, {1, 0.5, 0},             {5, 5, 5}, 1,   false, "color(srgb-linear 1.00000 0.50000 0.00000)"},
    {CssForm::display_p3,  {1, 0.5, 0},             {5, 5, 5}, 1,   false, "color(display-p3 1.00000 0.50000 0.00000)"},
    {CssForm::rec2020,     {1, 0.5, 0},             {5, 5, 5}, 1,   false, "color(rec2020 1.00000 0.50000 0.00000)"},
    {CssForm::xyz_d65,     {0.95047, 1, 1.08883},   {5, 5, 5}, 1,   false, "color(xyz-d65 0.95047 1.00000 1.08883)"},
    {CssForm::xyz_d50,     {96.42, 100, 82.52},     {2, 2, 2}, 1,   true,  "color(xyz-d50 96.42% 100.00% 82.52%)"},
    {CssForm::srgb,        {255, 127.5, 0},         {2, 2, 2}, 1,   true,  "rgb(255.00 127.50 0.00)"},
    // The alpha: the fewest digits that read back as the same double; clamped, nan as 0.
    {CssForm::rgb,         {0, 0, 0},               {0, 0, 0}, 128.0 / 255, false, "rgb(0 0 0 / 0.5019607843137255)"},
    {CssForm::rgb,         {0, 0, 0},               {0, 0, 0}, 0.1, false, "rgb(0 0 0 / 0.1)"},
    {CssForm::rgb,         {0, 0, 0},               {0, 0, 0}, 1.5, false, "rgb(0 0 0)"},
    {CssForm::rgb,         {0, 0, 0},               {0, 0, 0}, -0.0, false, "rgb(0 0 0 / 0)"},
    {CssForm::rgb,         {0, 0, 0},               {0, 0, 0}, nan, false, "rgb(0 0 0 / 0)"},
    {CssForm::rgb,         {0, 0, 0},               {0, 0, 0}, 1e-7, false, "rgb(0 0 0 / 0.0000001)"},
    {CssForm::rgb,         {1.5, 2, 3},             {-3, 40, 1}, 1, false, "rgb(2 2.00000000000000000 3.0)"},
};
// clang-format on

TEST(CssWriting, WritesTheFunctionForms)
{
    for (const TextCase& c : text_cases) {
        SCOPED_TRACE(c.text);
        // The table shows the hex and named forms coming out as rgb(), and alpha 1 (or more, once
        // clamped) left off. Decimals outside the accepted range are clamped: -3 writes 1.5 as
        // "2", and 40 writes seventeen zeros.
        EXPECT_EQ(css_colour_text(c.form, c.values, c.decimals, c.alpha,
                                  c.tintora_units ? tintora_units : CssUnits{}),
                  c.text);
    }
}

// What a value shows as, read back as a number.
double shown(double value, int decimals)
{
    // Reads back the fixed-decimal text, so 255.006 at 2 decimals gives 255.01 and -0.004 gives
    // -0.0. value() needs a finite input, because parse_number refuses the "nan" and "inf" that
    // format_fixed writes.
    return text::parse_number(text::format_fixed(value, decimals)).value();
}

// One channel's uniform draw interval and the decimals it is written with.
struct Range {
    double low;
    double high;
    int decimals;
};

// One form's three channel ranges. xyz_d65 and srgb each appear twice, once for each units
// setting.
struct FormRanges {
    CssForm form;
    std::array<Range, 3> ranges;
    bool tintora_units;
};

// Values as a converter shows them: each form over its range, with the decimals it shows.
// clang-format off
constexpr FormRanges form_ranges[] = {
    {CssForm::rgb,         {{{0, 255, 2}, {0, 255, 2}, {0, 255, 2}}},            false},
    {CssForm::hsl,         {{{0, 360, 2}, {0, 100, 2}, {0, 100, 2}}},            false},
    {CssForm::hwb,         {{{0, 360, 2}, {0, 100, 2}, {0, 100, 2}}},            false},
    {CssForm::lab,         {{{0, 100, 2}, {-128, 127, 2}, {-128, 127, 2}}},      false},
    {CssForm::lch,         {{{0, 100, 2}, {0, 200, 2}, {0, 360, 2}}},            false},
    {CssForm::oklab,       {{{0, 1, 5}, {-0.4, 0.4, 5}, {-0.4, 0.4, 5}}},        false},
    {CssForm::oklch,       {{{0, 1, 5}, {0, 0.4, 5}, {0, 360, 2}}},              false},
    {CssForm::srgb,        {{{-0.5, 1.5, 6}, {-0.5, 1.5, 6}, {-0.5, 1.5, 6}}},   false},
    {CssForm::srgb_linear, {{{-0.5, 1.5, 5}, {-0.5, 1.5, 5}, {-0.5, 1.5, 5}}},   false},
    {CssForm::display_p3,  {{{-0.5, 1.5, 5}, {-0.5, 1.5, 5}, {-0.5, 1.5, 5}}},   false},
    {CssForm::rec2020,     {{{-0.5, 1.5, 5}, {-0.5, 1.5, 5}, {-0.5, 1.5, 5}}},   false},
    {CssForm::xyz_d65,     {{{-0.1, 1.2, 7}, {-0.1, 1.2, 7}, {-0.1, 1.2, 7}}},   false},
    {CssForm::xyz_d65,     {{{-10, 120, 2}, {-10, 120, 2}, {-10, 120, 2}}},      true},
    {CssForm::xyz_d50,     {{{-10, 120, 2}, {-10, 120, 2}, {-10, 120, 2}}},      true},
    {CssForm::srgb,        {{{0, 255, 2}, {0, 255, 2}, {0, 255, 2}}},            true},
};
// clang-format on

bool is_hue(CssForm form, std::size_t i)
{
    // True only for the angle channel: the first of hsl and hwb, the third of lch and oklch. Only
    // these wrap 360 to 0 on reading.
    return ((form == CssForm::hsl || form == CssForm::hwb) && i == 0) ||
           ((form == CssForm::lch || form == CssForm::oklch) && i == 2);
}

// Written and read back, every value is the value shown and the alpha the same double; a hue
// that shows as 360 is 0. 10,000 colours a form, with the alpha 1, a byte's (k/255) or any.
TEST(CssWriting, ReadsBackAsShown)
{
    // A fixed seed makes every run draw the same 10,000 colours for each of the 15 rows.
    std::mt19937_64 rng(2025);
    for (const FormRanges& f : form_ranges) {
        // The units note tells apart the two xyz_d65 rows and the two srgb rows.
        SCOPED_TRACE(std::string(text::css_form_name(f.form)) +
                     (f.tintora_units ? " in 0 to 255 and 0 to 100" : ""));
        const CssUnits units = f.tintora_units ? tintora_units : CssUnits{};
        for (int n = 0; n < 10'000; ++n) {
            std::array<double, 3> values{};
            std::array<int, 3> decimals{};
            for (std::size_t i = 0; i < 3; ++i) {
                const Range& r = f.ranges[i];
                values[i] = std::uniform_real_distribution<double>(r.low, r.high)(rng);
                decimals[i] = r.decimals;
            }
            // Alpha is 1 in a third of draws, which leaves it out of the text. Another third gets
            // k/255, such as 128/255, which needs many digits to read back exactly. The rest get
            // any double in [0, 1).
            double alpha = 1;
            switch (rng() % 3) {
            case 0: alpha = static_cast<double>(rng() % 256) / 255; break;
            case 1: alpha = std::uniform_real_distribution<double>(0, 1)(rng); break;
            default: break;
            }
            const std::string written = css_colour_text(f.form, values, decimals, alpha, units);
            const auto read = parse_css_colour(written, units);
            // An ASSERT stops the test at the first text that fails to parse, and the text is
            // streamed along.
            ASSERT_TRUE(std::holds_alternative<CssColour>(read)) << written;
            const CssColour& colour = std::get<CssColour>(read);
            bool wrapped = false;
            for (std::size_t i = 0; i < 3; ++i) {
                // Adding 0.0 turns -0.0 into +0.0. A draw such as -0.004 on a lab channel shows as
                // "-0.00", which reads back as 0, and the bit comparison would otherwise fail on
                // the sign.
                double expected = shown(values[i], decimals[i]) + 0.0;
                // A hue such as 359.996 shows as "360.00" and reads back as 0, so 0 is expected
                // and the colour is marked as changed.
                if (is_hue(f.form, i) && expected == 360) {
                    expected = 0;
                    wrapped = true;
                }
                // Comparing bits fails even on a one-ulp difference or the sign of a zero.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(colour.values[i]),
                          std::bit_cast<std::uint64_t>(expected))
                    << written << ": value " << i + 1;
            }
            // Alpha has no decimals setting, so it must return as the very double that was
            // written.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(colour.alpha),
                      std::bit_cast<std::uint64_t>(alpha))
                << written;
            // Within these ranges, a wrapped hue is the only change reading makes, so
            // css_reads_back must be false exactly then.
            ASSERT_EQ(css_reads_back(f.form, values, decimals, units), !wrapped) << written;
        }
    }
}

// One css_reads_back expectation. The what text labels a failure.
struct BackCase {
    CssForm form;
    std::array<double, 3> values;
    std::array<int, 3> decimals;
    bool reads_back;
    const char* what;
};

// Used to show that a non-finite value never reads back.
constexpr double inf = std::numeric_limits<double>::infinity();

// clang-format off
constexpr BackCase back_cases[] = {
    {CssForm::rgb,   {255.004, 0, 0},    {2, 2, 2}, true,  "shows as 255.00"},
    {CssForm::rgb,   {255.006, 0, 0},    {2, 2, 2}, false, "shows as 255.01: clamped to 255"},
    {CssForm::rgb,   {-0.004, 0, 0},     {2, 2, 2}, true,  "-0.00 reads as 0, which equals it"},
    {CssForm::rgb,   {-0.006, 0, 0},     {2, 2, 2}, false, "-0.01, clamped to 0"},
    {CssForm::lab,   {100.01, 0, 0},     {2, 2, 2}, false, "a lightness above 100"},
    {CssForm::lab,   {50, 300, -300},    {2, 2, 2}, true,  "a and b are not clamped"},
    {CssForm::lch,   {50, -1, 0},        {2, 2, 2}, false, "a negative chroma, clamped to 0"},
    {CssForm::lch,   {50, 1, 359.994},   {2, 2, 2}, true,  "359.99"},
    {CssForm::lch,   {50, 1, 359.996},   {2, 2, 2}, false, "360.00 reads as 0"},
    {CssForm::oklab, {-0.00001, 0, 0},   {5, 5, 5}, false, "a lightness below 0"},
    {CssForm::oklch, {1.000004, 0, 0},   {5, 5, 2}, true,  "1.00000"},
    {CssForm::hsl,   {0, -1, 50},        {2, 2, 2}, false, "a negative saturation"},
    {CssForm::hwb,   {0, -1, 150},       {2, 2, 2}, true,  "whiteness and blackness are not clamped"},
    {CssForm::display_p3, {1.5, -0.5, 2}, {5, 5, 5}, true, "color() is not clamped"},
    {CssForm::srgb,  {nan, 0, 0},        {5, 5, 5}, false, "nan is no CSS number"},
    {CssForm::srgb,  {inf, 0, 0},        {5, 5, 5}, false, "nor is infinity"},
};
// clang-format on

TEST(CssWriting, SaysWhenCssWouldChangeAValue)
{
    // With units left out, each case uses the default CssUnits. The check works on the shown
    // value, so 255.004 passes and 255.006 fails. rgb channels, lab and oklab lightness, lch
    // chroma and hsl saturation are clamped. lab a and b, hwb whiteness and blackness, and color()
    // channels are not.
    for (const BackCase& c : back_cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(css_reads_back(c.form, c.values, c.decimals), c.reads_back);
    }
}

}  // namespace
}  // namespace tintora
