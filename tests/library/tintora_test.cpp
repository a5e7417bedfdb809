// The public library as another program calls it, through tintora/tintora.hpp; the worked
// examples are the programs' own.
#include "tests/support/worked_examples.hpp"

#include <tintora/tintora.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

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
    // A four-byte view with a NUL inside: the lookup has to weigh the whole length and not stop at
    // the NUL as a C string would, so "rgb" followed by NUL is refused.
    EXPECT_EQ(tintora::system_from_name(std::string_view("rgb\0", 4)), std::nullopt);
    EXPECT_EQ(tintora::system_name(System::lab), "L*a*b*");
    // The three value labels come in the system's order; for Yxy the luminance comes first, then
    // the two chromaticity coordinates.
    EXPECT_EQ(tintora::value_names(System::yxy), (std::array<std::string_view, 3>{"Y", "x", "y"}));
}

TEST(TintoraLibrary, RangeTestAtTheBounds)
{
    using tintora::System;
    // One bound check: a system, its three values, and whether in_range must accept them.
    struct Case {
        System system;
        std::array<double, 3> values;
        bool passes;
    };
    // The cases sit on a bound or just past it. RGB 255 passes and 256 fails, CMY below 0 fails,
    // Lab b from -128 to 127 passes and -129 fails, Luv 100 passes and 101 fails, and HSV hue 360
    // passes and 361 fails. The XYZ triple (95.047, 100, 108.883) must fail, and nan or inf in any
    // place fails.
    const Case cases[] = {
        {System::rgb, {0, 0, 255}, true},     {System::rgb, {256, 0, 0}, false},
        {System::cmy, {-0.001, 0, 0}, false}, {System::lab, {0, -128, 127}, true},
        {System::lab, {50, 0, -129}, false},  {System::luv, {100, -100, 100}, true},
        {System::luv, {100, 0, 101}, false},  {System::hsv, {360, 100, 100}, true},
        {System::hsv, {361, 50, 50}, false},  {System::xyz, {95.047, 100, 108.883}, false},
        {System::yxy, {50, 30, 0}, true},     {System::rgb, {nan, 0, 0}, false},
        {System::xyz, {0, inf, 0}, false},
    };
    for (const Case& c : cases) {
        // The trace prints the values, so a failing case shows which triple it was.
        SCOPED_TRACE(testing::PrintToString(c.values));
        EXPECT_EQ(tintora::in_range(c.system, c.values), c.passes);
    }
}

// The worked examples of the programs' own tests, as the library gives them.
TEST(TintoraLibrary, ConvertsAsTheProgramsShow)
{
    for (const test_support::WorkedExample& e : test_support::worked_examples) {
        SCOPED_TRACE(e.what);
        // The examples keep their systems as plain numbers; the casts rely on those numbers being
        // the System enumerators' values.
        const tintora::Conversion c = tintora::convert(static_cast<tintora::System>(e.source),
                                                       static_cast<tintora::System>(e.target),
                                                       {e.values[0], e.values[1], e.values[2]});
        // The target is written with two decimals, space-separated, so it can be compared as text
        // with what the programs print.
        const std::string shown = tintora::format_value(c.target[0], 2) + " " +
                                  tintora::format_value(c.target[1], 2) + " " +
                                  tintora::format_value(c.target[2], 2);
        EXPECT_EQ(shown, e.shown_target);
        EXPECT_EQ(c.hex, e.sample_color);
        EXPECT_EQ(c.fitted, e.fitted);
        // byte(i) reads the i-th pair of hex digits after '#'. For "#ff8000", byte(1) is substr(3,
        // 2), "80", which stoi in base 16 turns into 128. The sample bytes must agree with the hex
        // text.
        const auto byte = [&e](std::size_t i) {
            return std::stoi(std::string(e.sample_color.substr(1 + 2 * i, 2)), nullptr, 16);
        };
        EXPECT_EQ(c.sample, (std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(byte(0)),
                                                         static_cast<std::uint8_t>(byte(1)),
                                                         static_cast<std::uint8_t>(byte(2))}));
        // An empty shown_uv means the example has no u'v', and the conversion must then leave
        // uv_prime empty; otherwise both coordinates, with two decimals, must match.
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
    // A grey of three equal components must give no dominant wavelength: nan.
    EXPECT_TRUE(std::isnan(tintora::convert(tintora::System::rgb, tintora::System::rgb, {9, 9, 9})
                               .dominant_wavelength));
}

TEST(TintoraLibrary, ValuesAsTheProgramsShowThem)
{
    // 2.675 is stored a little below itself, so two decimals give "2.67". -0.001 keeps its sign as
    // "-0.00". Ties at zero decimals go to the even digit: 0.5 gives "0" and 1.5 gives "2". 0.1
    // with 17 decimals shows the stored double's digits. A nan of either sign prints "nan", while
    // -inf keeps its sign.
    const std::tuple<double, int, std::string_view> cases[] = {
        {2.675, 2, "2.67"}, {-0.001, 2, "-0.00"},
        {nan, 2, "nan"},    {-nan, 1, "nan"},
        {inf, 2, "inf"},    {-inf, 4, "-inf"},
        {0.5, 0, "0"},      {1.5, 0, "2"},
        {1.75, 0, "2"},     {0.1, 17, "0.10000000000000001"},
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
    // For Lab (50, 3, -4) the chroma is sqrt(9 + 16) = 5 exactly, and L passes through unchanged,
    // so exact equality is required. The hue is atan2(-4, 3), about -53.13°, brought into [0, 360)
    // as 306.87°.
    const tintora::Conversion polar = tintora::convert(System::lab, System::lch_ab, {50, 3, -4});
    EXPECT_EQ(polar.target[0], 50.0);
    EXPECT_EQ(polar.target[1], 5.0);
    EXPECT_EQ(tintora::format_value(polar.target[2], 10), "306.8698976458");
    const tintora::Conversion back = tintora::convert(System::lch_uv, System::luv, {50, 10, 270});
    // LCh(uv) (50, 10, 270) must give u exactly 0 (-0 also compares equal) and v exactly -10, so a
    // cosine left with a tiny remainder would fail here.
    EXPECT_EQ(back.target, (std::array<double, 3>{50, 0, -10}));
    EXPECT_TRUE(back.uv_prime.has_value());
    EXPECT_EQ(tintora::system_name(System::lch_uv), "LCh(uv)");
    // LCh(ab) accepts a hue of 360 but not 360.001; a chroma of 200 is within range.
    EXPECT_TRUE(tintora::in_range(System::lch_ab, {100, 200, 360}));
    EXPECT_FALSE(tintora::in_range(System::lch_ab, {100, 200, 360.001}));

    const tintora::Lab reference{50, 2.6772, -79.7751};
    const tintora::Lab sample{50, 0, -82.7485};
    // One pair of Lab colours, and each formula's difference checked to four decimals.
    EXPECT_EQ(tintora::format_value(tintora::delta_e_76(reference, sample), 4), "4.0011");
    EXPECT_EQ(tintora::format_value(tintora::delta_e_94(reference, sample), 4), "1.3950");
    EXPECT_EQ(tintora::format_value(tintora::delta_e_2000(reference, sample), 4), "2.0425");
}

// What the calls refuse, with messages that name the argument; and which calls promise not to
// throw at all.
TEST(TintoraLibrary, BadArgumentsAreRefusedByName)
{
    using tintora::System;
    // message runs the call and returns the invalid_argument's text. If nothing is thrown it
    // returns "(nothing thrown)", so an accepted bad argument fails the comparison with a readable
    // value. Other exception types leave the test uncaught.
    const auto message = [](const auto& call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("(nothing thrown)");
    };
    // 42 and 10 fall outside the enumeration, and System{} is 0, which the messages also refuse.
    const auto bad = static_cast<System>(42);
    EXPECT_EQ(message([&] { (void)tintora::system_name(bad); }),
              "tintora::system_name: system is not a System of the enumeration (42)");
    EXPECT_EQ(message([&] { (void)tintora::value_names(System{}); }),
              "tintora::value_names: system is not a System of the enumeration (0)");
    EXPECT_EQ(message([&] {
                  (void)tintora::in_range(bad, {0, 0, 0});
              }),
              "tintora::in_range: system is not a System of the enumeration (42)");
    EXPECT_EQ(message([&] {
                  (void)tintora::convert(bad, System::rgb, {0, 0, 0});
              }),
              "tintora::convert: source is not a System of the enumeration (42)");
    EXPECT_EQ(message([&] { (void)tintora::convert(System::rgb, static_cast<System>(10), {}); }),
              "tintora::convert: target is not a System of the enumeration (10)");
    EXPECT_EQ(message([&] { (void)tintora::format_value(1.5, -1); }),
              "tintora::format_value: decimals must be 0 to 17, not -1");
    EXPECT_EQ(message([&] { (void)tintora::format_value(1.5, 18); }),
              "tintora::format_value: decimals must be 0 to 17, not 18");

    // Five inputs and four outputs: the sizes must match, and the message gives both counts.
    std::vector<std::array<double, 3>> in(5);
    std::vector<std::array<double, 3>> out(4);
    EXPECT_EQ(message([&] { tintora::convert_many(System::rgb, System::lab, in, out); }),
              "tintora::convert_many: in has 5 elements, out 4");
    // in is passed as both input and output, so the sizes agree and only the bad target is left to
    // refuse.
    EXPECT_EQ(message([&] { tintora::convert_many(System::rgb, bad, in, in); }),
              "tintora::convert_many: target is not a System of the enumeration (42)");
    // The two Lab arrays must agree in size first (3 against 2). With equal inputs, an output of 2
    // is refused, and the message names out.
    std::vector<tintora::Lab> first(3);
    std::vector<tintora::Lab> second(2);
    std::vector<double> differences(3);
    EXPECT_EQ(message([&] { tintora::delta_e_2000(first, second, differences); }),
              "tintora::delta_e_2000: the first array has 3 elements, the second 2");
    EXPECT_EQ(message([&] { tintora::delta_e_76(first, first, std::span(differences).first(2)); }),
              "tintora::delta_e_76: the first array has 3 elements, out 2");

    // These are checked at compile time: the calls are declared noexcept and report failure
    // through nullopt or nan instead, while convert is allowed to throw.
    static_assert(noexcept(tintora::system_from_name("")));
    static_assert(noexcept(tintora::dominant_wavelength(0.3, 0.3)));
    static_assert(noexcept(tintora::parse_hex("")));
    static_assert(noexcept(tintora::delta_e_2000(tintora::Lab{}, tintora::Lab{})));
    static_assert(noexcept(tintora::library_version()));
    static_assert(!noexcept(tintora::convert(System::rgb, System::rgb, {})));
}

// convert_many gives convert's target, bit for bit, for every pair of the nine systems: a
// million colours, with values inside and far outside the ranges, whole 8-bit values (which take
// the table of decoded light), the edges where formulas divide by zero, nan and the infinities; on
// one thread, on three, and in place.
TEST(TintoraLibrary, ConvertManyGivesConvertsTargetsBitForBit)
{
    constexpr int systems = 9;
    // 1,000,000 / 81 is 12345, plus 1 gives 12346 colours per pair, so the 81 pairs give 1,000,026
    // colours in all.
    constexpr std::size_t per_pair = 1'000'000 / (systems * systems) + 1;
    // A fixed seed, so a failure repeats with the same colours.
    std::mt19937_64 random(26);
    const auto value = [&random]() -> double {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // Eight ways to draw a value. Draw 0 gives a whole byte from 0 to 255, draw 1 gives -150
        // to 360, and draw 2 gives a magnitude from 1e-300 to 1e300 with a random sign. Draw 3
        // picks an edge value, and the other four, half of all draws, give -10 to 110.
        switch (random() % 8) {
        case 0: return static_cast<double>(random() % 256);
        case 1: return -150.0 + 510.0 * unit(random);
        case 2: return std::pow(10.0, -300.0 + 600.0 * unit(random)) * (random() % 2 ? 1 : -1);
        case 3: {
            constexpr double edges[] = {0.0, -0.0, 100.0, 255.0, 360.0, 1e-320, nan, inf, -inf};
            return edges[random() % std::size(edges)];
        }
        default: return -10.0 + 120.0 * unit(random);
        }
    };
    // The values are compared as bits, so a nan matches a nan and 0 differs from -0, which ==
    // would not do.
    const auto same_bits = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) {
                return false;
            }
        }
        return true;
    };
    std::vector<std::array<double, 3>> in(per_pair);
    std::vector<std::array<double, 3>> one(per_pair);
    std::vector<std::array<double, 3>> three(per_pair);
    // The systems are taken as the numbers 1 to 9, cast to System.
    for (int s = 1; s <= systems; ++s) {
        for (int t = 1; t <= systems; ++t) {
            const auto source = static_cast<tintora::System>(s);
            const auto target = static_cast<tintora::System>(t);
            SCOPED_TRACE(testing::Message() << "from " << s << " to " << t);
            for (auto& colour : in) {
                colour = {value(), value(), value()};
            }
            tintora::convert_many(source, target, in, one);
            tintora::convert_many(source, target, in, three, 3);
            int wrong = 0;
            for (std::size_t i = 0; i < in.size(); ++i) {
                const std::array<double, 3> expected =
                    tintora::convert(source, target, in[i]).target;
                if (!same_bits(one[i], expected) || !same_bits(three[i], expected)) {
                    ADD_FAILURE() << testing::PrintToString(in[i]) << " gives "
                                  << testing::PrintToString(one[i]) << " and "
                                  << testing::PrintToString(three[i]) << ", not "
                                  << testing::PrintToString(expected);
                    // Each pair stops after three wrong colours, so one broken pair cannot flood
                    // the log.
                    if (++wrong == 3) {
                        break;
                    }
                }
            }
            // Here in is both input and output, with two threads; one already holds the
            // single-thread results for the same inputs, which the overwritten in must equal. The
            // next pair draws fresh values.
            tintora::convert_many(source, target, in, in, 2);  // in place
            EXPECT_TRUE(std::equal(in.begin(), in.end(), one.begin(), same_bits));
        }
    }
}

// dominant_wavelength(x, y) gives what convert gives for a colour of that chromaticity: every
// direction from the white in steps of 0.05°, towards the locus and the line of purples, near
// the white, on the way and beyond the locus; white and black have none.
TEST(TintoraLibrary, DominantWavelengthOfAChromaticityIsConverts)
{
    // Two nans count as equal, because both calls give nan where there is no dominant wavelength.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    int purples = 0;
    int spectral = 0;
    for (int step = 0; step < 7200; ++step) {
        // 7200 steps of 0.05° go once round the circle about the white at x 0.3127, y 0.3290, at
        // five distances from it.
        const double angle = step * 0.05 * std::numbers::pi / 180;
        for (const double distance : {1e-6, 0.01, 0.1, 0.3, 0.6}) {
            const double x = 0.3127 + distance * std::cos(angle);
            const double y = 0.3290 + distance * std::sin(angle);
            // XYZ is built by dividing by y, so points at y of zero or below are skipped.
            if (y <= 0.0) {
                continue;
            }
            // With Y fixed at 50, X = 50 x / y and Z = 50 (1 - x - y) / y. For the white itself
            // that gives X ≈ 47.52 and Z ≈ 54.45.
            const std::array<double, 3> xyz = {50 * x / y, 50.0, 50 * (1 - x - y) / y};
            const tintora::Conversion c =
                tintora::convert(tintora::System::xyz, tintora::System::lab, xyz);
            // The chromaticity as the conversion takes it: of XYZ on the scale of a white Y of 1.
            const double sum = xyz[0] / 100 + xyz[1] / 100 + xyz[2] / 100;
            const tintora::Wavelength w =
                tintora::dominant_wavelength(xyz[0] / 100 / sum, xyz[1] / 100 / sum);
            SCOPED_TRACE(testing::Message() << "x " << x << ", y " << y);
            // Exact equality is required, which is why the chromaticity is taken from the same XYZ
            // the conversion receives.
            EXPECT_TRUE(same(w.nanometres, c.dominant_wavelength))
                << w.nanometres << " " << c.dominant_wavelength;
            EXPECT_TRUE(same(w.purity, c.purity)) << w.purity << " " << c.purity;
            // A negative wavelength is counted as a purple, a positive one as spectral; the totals
            // prove that both kinds of direction were reached.
            purples += w.nanometres < 0;
            spectral += w.nanometres > 0;
        }
    }
    EXPECT_GT(purples, 1000);
    EXPECT_GT(spectral, 20000);
    // The white itself has no direction from the white, and nan input gives nan purity.
    EXPECT_TRUE(std::isnan(tintora::dominant_wavelength(0.3127, 0.3290).nanometres));
    EXPECT_TRUE(std::isnan(tintora::dominant_wavelength(nan, nan).purity));
    // The spectral colour at 520 nm of the CIE 1931 table (x 0.07430, y 0.83380) is its own
    // dominant wavelength at purity 1, within the table's five decimals.
    const tintora::Wavelength green = tintora::dominant_wavelength(0.07430, 0.83380);
    EXPECT_NEAR(green.nanometres, 520.0, 0.01);
    EXPECT_NEAR(green.purity, 1.0, 1e-4);
}

// The hex colours that tintora-convert's HEX source takes, and nothing else.
TEST(TintoraLibrary, HexTextBothWays)
{
    using Bytes = std::array<std::uint8_t, 3>;
    // The cases take an optional '#', then three or six hex digits in either case. The three-digit
    // form doubles each digit, so "F80" is ff 88 00, which is 255 136 0. Refused are: the wrong
    // digit counts (0, 4, 7 and 8), blanks around the text, "0x", a doubled '#', and a non-hex
    // digit.
    const std::pair<std::string_view, std::optional<Bytes>> cases[] = {
        {"#ff8000", Bytes{255, 128, 0}},
        {"ff8000", Bytes{255, 128, 0}},
        {"#F80", Bytes{255, 136, 0}},
        {"f80", Bytes{255, 136, 0}},
        {"#aBcDeF", Bytes{171, 205, 239}},
        {"000", Bytes{0, 0, 0}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#ff80", std::nullopt},
        {"#ff80001", std::nullopt},
        {" #ff8000", std::nullopt},
        {"#ff8000 ", std::nullopt},
        {"0xff8000", std::nullopt},
        {"##ff8000", std::nullopt},
        {"#ff800g", std::nullopt},
        {"#ff8000ff", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(tintora::parse_hex(text), bytes);
    }
    EXPECT_EQ(tintora::hex_text({255, 128, 0}), "#ff8000");
    EXPECT_EQ(tintora::hex_text({0, 10, 171}), "#000aab");
    // Every byte value goes through hex_text and back, in the first and third places.
    for (unsigned v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        EXPECT_EQ(tintora::parse_hex(tintora::hex_text({b, 255, b})), (Bytes{b, 255, b}));
    }
}

// The differences over arrays are the single-pair differences, on one thread and on four.
TEST(TintoraLibrary, DifferencesOverArrays)
{
    std::mt19937_64 random(27);
    // Random Lab pairs, with L from 0 to 100 and a, b from -128 to 127.
    std::uniform_real_distribution<double> lightness(0, 100);
    std::uniform_real_distribution<double> ab(-128, 127);
    std::vector<tintora::Lab> first(100'000);
    std::vector<tintora::Lab> second(first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        first[i] = {lightness(random), ab(random), ab(random)};
        second[i] = {lightness(random), ab(random), ab(random)};
    }
    std::vector<double> out(first.size());
    std::vector<double> threaded(first.size());
    tintora::delta_e_76(first, second, out);
    tintora::delta_e_76(first, second, threaded, 4);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // ASSERT stops at the first mismatch instead of reporting up to 100,000 of them.
        ASSERT_EQ(out[i], tintora::delta_e_76(first[i], second[i]));
        ASSERT_EQ(threaded[i], out[i]);
    }
    tintora::delta_e_94(first, second, out);
    tintora::delta_e_94(first, second, threaded, 4);
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(out[i], tintora::delta_e_94(first[i], second[i]));
        ASSERT_EQ(threaded[i], out[i]);
    }
    tintora::delta_e_2000(first, second, out);
    // A thread count of 0 is accepted, and its results must equal the single-thread ones.
    tintora::delta_e_2000(first, second, threaded, 0);
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(out[i], tintora::delta_e_2000(first[i], second[i]));
        ASSERT_EQ(threaded[i], out[i]);
    }
    // Three empty arrays: the sizes agree, and the call must neither throw nor write.
    tintora::delta_e_2000({}, {}, {});  // nothing to do
}

TEST(TintoraLibrary, Version)
{
    // The number packs major * 10000 + minor * 100 + patch, so 1.2.3 would be 10203; this is
    // checked at compile time.
    static_assert(TINTORA_VERSION == TINTORA_VERSION_MAJOR * 10000 + TINTORA_VERSION_MINOR * 100 +
                                         TINTORA_VERSION_PATCH);
    static_assert(TINTORA_VERSION_MAJOR == 1);
    // library_version() must give what tintora::version holds.
    EXPECT_EQ(tintora::library_version(), tintora::version);
    // The version text is major.minor.patch, written from the three macros.
    EXPECT_EQ(std::string(tintora::version), std::to_string(TINTORA_VERSION_MAJOR) + "." +
                                                 std::to_string(TINTORA_VERSION_MINOR) + "." +
                                                 std::to_string(TINTORA_VERSION_PATCH));
}

}  // namespace
}  // namespace tintora
