// The public library as another program calls it, through tintora/tintora.hpp; the worked
// examples are the programs' own.
#include "tests/support/worked_examples.hpp"

#include <tintora/tintora.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace tintora {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(TintoraLibrary, SystemNamesAreTheToolsSpellings)
{
    using tintora::System;
    const std::pair<std::string_view, std::optional<System>> cases[] = {
        {"RGB", System::rgb},        {"cmy", System::cmy},    {"XyZ", System::xyz},
        {"Yxy", System::yxy},        {"L*a*b*", System::lab}, {"l*A*b*", System::lab},
        {"Lab", System::lab},        {"LUV", System::luv},    {"L*u*v*", System::luv},
        {"hsv", System::hsv},        {"1", System::rgb},      {"5", System::lab},
        {"7", System::hsv},          {"0", std::nullopt},     {"10", std::nullopt},
        {"05", std::nullopt},        {"HEX", std::nullopt},   {"", std::nullopt},
        {" RGB", std::nullopt},      {"RG", std::nullopt},    {"L*a*b", std::nullopt},
        {"Labx", std::nullopt},      {"LCh", System::lch_ab}, {"lchuv", System::lch_uv},
        {"LCh(ab)", System::lch_ab}, {"9", System::lch_uv},   {"HSL", std::nullopt},
    };
    for (const auto& [name, system] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        EXPECT_EQ(tintora::system_from_name(name), system);
    }
    EXPECT_EQ(tintora::system_from_name(std::string_view("rgb\0", 4)), std::nullopt);
    EXPECT_EQ(tintora::system_name(System::lab), "L*a*b*");
    EXPECT_EQ(tintora::value_names(System::yxy), (std::array<std::string_view, 3>{"Y", "x", "y"}));
}

TEST(TintoraLibrary, RangeTestAtTheBounds)
{
    using tintora::System;
    struct Case {
        System system;
        std::array<double, 3> values;
        bool passes;
    };
    const Case cases[] = {
        {System::rgb, {0, 0, 255}, true},     {System::rgb, {256, 0, 0}, false},
        {System::cmy, {-0.001, 0, 0}, false}, {System::lab, {0, -128, 127}, true},
        {System::lab, {50, 0, -129}, false},  {System::luv, {100, -100, 100}, true},
        {System::luv, {100, 0, 101}, false},  {System::hsv, {360, 100, 100}, true},
        {System::hsv, {361, 50, 50}, false},  {System::xyz, {95.047, 100, 108.883}, false},
        {System::yxy, {50, 30, 0}, true},     {System::rgb, {nan, 0, 0}, false},
        {System::xyz, {0, inf, 0}, false},    {static_cast<System>(10), {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.values));
        EXPECT_EQ(tintora::in_range(c.system, c.values), c.passes);
    }
}

// The worked examples of the programs' own tests, as the library gives them.
TEST(TintoraLibrary, ConvertsAsTheProgramsShow)
{
    for (const test_support::WorkedExample& e : test_support::worked_examples) {
        SCOPED_TRACE(e.what);
        const tintora::Conversion c = tintora::convert(static_cast<tintora::System>(e.source),
                                                       static_cast<tintora::System>(e.target),
                                                       {e.values[0], e.values[1], e.values[2]});
        const std::string shown = tintora::format_value(c.target[0], 2) + " " +
                                  tintora::format_value(c.target[1], 2) + " " +
                                  tintora::format_value(c.target[2], 2);
        EXPECT_EQ(shown, e.shown_target);
        EXPECT_EQ(c.hex, e.sample_color);
        EXPECT_EQ(c.fitted, e.fitted);
        const auto byte = [&e](std::size_t i) {
            return std::stoi(std::string(e.sample_color.substr(1 + 2 * i, 2)), nullptr, 16);
        };
        EXPECT_EQ(c.sample, (std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(byte(0)),
                                                         static_cast<std::uint8_t>(byte(1)),
                                                         static_cast<std::uint8_t>(byte(2))}));
        if (e.shown_uv.empty()) {
            EXPECT_FALSE(c.uv_prime.has_value());
        } else {
            ASSERT_TRUE(c.uv_prime.has_value());
            EXPECT_EQ(tintora::format_value((*c.uv_prime)[0], 2) + " " +
                          tintora::format_value((*c.uv_prime)[1], 2),
                      e.shown_uv);
        }
    }
    // Orange: its dominant wavelength and purity as tintora-convert shows them.
    const tintora::Conversion orange =
        tintora::convert(tintora::System::hsv, tintora::System::rgb, {30, 100, 100});
    EXPECT_EQ(tintora::format_value(orange.dominant_wavelength, 1), "590.9");
    EXPECT_EQ(tintora::format_value(orange.purity, 4), "0.8623");
    EXPECT_TRUE(std::isnan(tintora::convert(tintora::System::rgb, tintora::System::rgb, {9, 9, 9})
                               .dominant_wavelength));
}

TEST(TintoraLibrary, ValuesAsTheProgramsShowThem)
{
    // Decimals outside 0 to 17 are taken as the nearest of those.
    const std::tuple<double, int, std::string_view> cases[] = {
        {2.675, 2, "2.67"}, {-0.001, 2, "-0.00"},
        {nan, 2, "nan"},    {-nan, 1, "nan"},
        {inf, 2, "inf"},    {-inf, 4, "-inf"},
        {0.5, 0, "0"},      {1.5, 0, "2"},
        {1.75, -3, "2"},    {0.1, 40, "0.10000000000000001"},
    };
    for (const auto& [value, decimals, text] : cases) {
        SCOPED_TRACE(testing::Message() << value << " with " << decimals);
        EXPECT_EQ(tintora::format_value(value, decimals), text);
    }
}

// The polar forms and the colour differences, as the library offers them: a 3-4-5 triangle,
// and pair 1 of the CIEDE2000 test data of Sharma, Wu and Dalal (2005) with its CIE76 and CIE94.
TEST(TintoraLibrary, PolarFormsAndDifferences)
{
    using tintora::System;
    const tintora::Conversion polar = tintora::convert(System::lab, System::lch_ab, {50, 3, -4});
    EXPECT_EQ(polar.target[0], 50.0);
    EXPECT_EQ(polar.target[1], 5.0);
    EXPECT_EQ(tintora::format_value(polar.target[2], 10), "306.8698976458");
    const tintora::Conversion back = tintora::convert(System::lch_uv, System::luv, {50, 10, 270});
    EXPECT_EQ(back.target, (std::array<double, 3>{50, 0, -10}));
    EXPECT_TRUE(back.uv_prime.has_value());
    EXPECT_EQ(tintora::system_name(System::lch_uv), "LCh(uv)");
    EXPECT_TRUE(tintora::in_range(System::lch_ab, {100, 200, 360}));
    EXPECT_FALSE(tintora::in_range(System::lch_ab, {100, 200, 360.001}));

    const std::array<double, 3> reference{50, 2.6772, -79.7751};
    const std::array<double, 3> sample{50, 0, -82.7485};
    EXPECT_EQ(tintora::format_value(tintora::delta_e_76(reference, sample), 4), "4.0011");
    EXPECT_EQ(tintora::format_value(tintora::delta_e_94(reference, sample), 4), "1.3950");
    EXPECT_EQ(tintora::format_value(tintora::delta_e_2000(reference, sample), 4), "2.0425");
}

}  // namespace
}  // namespace tintora
