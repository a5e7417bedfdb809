#include "text/css_number.hpp"

#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace tintora {
namespace {

using text::radians_css_number_in_degrees;
using text::scaled_css_number;
using limits = std::numeric_limits<double>;

// A 128-bit whole number, the reference's arithmetic (a GCC and Clang extension).
__extension__ using Whole128 = unsigned __int128;

bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct ScaledCase {
    std::string_view text;
    std::uint32_t factor;
    int power;
    double expected;  // the exact product as a decimal literal: the compiler rounds it correctly
    const char* what;
};

// clang-format off
constexpr ScaledCase scaled_cases[] = {
    {"12.5",     125, -2, 15.625,       "12.5% of 125"},
    {"33.3",     255, -2, 84.915,       "33.3 × 2.55 in doubles is 84.91499999999999"},
    {"6.14",     255, -2, 15.657,       "and 15.656999999999998"},
    {"91.7648",  255, -2, 234.00024,    "four decimals"},
    {"90.5953",  125, -2, 113.244125,   "a lab() percentage"},
    {"16.036",    15, -1, 24.054,       "an lch() chroma: 150 is 15·10"},
    {"53.208",     4, -3, 0.212832,     "an oklab() percentage: 0.4 is 4/10"},
    {"2.380",      1, -2, 0.0238,       "a color() percentage"},
    {"0.7",       36,  1, 252,          "0.7turn: 0.7 × 360 in doubles is 251.99999999999997"},
    {"1.1",        9, -1, 0.99,         "1.1grad: 1.1 × 0.9 is 0.9900000000000001"},
    {"-12.5",    125, -2, -15.625,      "the sign"},
    {"+.5",        1,  0, 0.5,          "a plus and no whole digits"},
    {"1e2",        1,  0, 100,          "an exponent"},
    {"1E+2",     255, -2, 255,          "with a sign and a capital E"},
    {"25e-1",      1, -2, 0.025,        "a negative exponent"},
    {"0",        255, -2, 0,            "zero"},
    {"-0",         1,  0, -0.0,         "minus zero keeps its sign here"},
    {"0.000",    125, -2, 0,            "zero with decimals"},
    {"000012.50000", 1, 0, 12.5,        "leading and trailing zeros"},
    {"9007199254740993", 1, 0, 9007199254740992, "2^53 + 1, a tie: to even"},
    {"9007199254740995", 1, 0, 9007199254740996, "2^53 + 3, a tie: to even, up"},
    {"9007199254740992", 255, -2, 22968358099589529.6, "past 2^53 once multiplied"},
    {"123456789012345678901234567890", 1, 0, 1.2345678901234568e29, "30 digits"},
    {"7e22",     255, -2, 1.785e23,     "past 10^22"},
    {"1e400",      1,  0, limits::max(), "beyond the doubles: the largest"},
    {"-1e400",   255, -2, -limits::max(), "and the largest negative"},
    {"1.7976931348623158e308", 1, 0, limits::max(), "just below the rounding to infinity"},
    {"1e306",    255, -2, 2.55e306,     "near the top"},
    {"1e308",    255, -2, limits::max(), "scaled beyond the doubles"},
    {"1e-400",     1,  0, 0,            "below the doubles: 0"},
    {"4e-320",     1,  0, 4e-320,       "a subnormal"},
    {"5e-324",    36,  1, 1.8e-321,     "the smallest subnormal times 360"},
    {"1e999999999999999999999", 1, 0, limits::max(), "an exponent past 64 bits"},
    {"0e999999999999999999999", 1, 0, 0, "zero with a huge exponent"},
};
// clang-format on

TEST(CssNumber, ScalesByTheExactProduct)
{
    for (const ScaledCase& c : scaled_cases) {
        SCOPED_TRACE(testing::Message()
                     << c.text << " × " << c.factor << "·10^" << c.power << ": " << c.what);
        const double value = scaled_css_number(c.text, c.factor, c.power);
        EXPECT_TRUE(same(value, c.expected)) << value << ", not " << c.expected;
    }
}

// A random decimal text of up to `digits` digits with a point and an exponent.
std::string random_decimal(std::mt19937_64& rng, int digits)
{
    std::uniform_int_distribution<int> digit(0, 9);
    const int count = std::uniform_int_distribution<int>(1, digits)(rng);
    const int point = std::uniform_int_distribution<int>(0, count)(rng);
    std::string text;
    if (rng() % 3 == 0) {
        text += '-';
    }
    for (int i = 0; i < count; ++i) {
        if (i == point && i > 0) {
            text += '.';
        }
        text += static_cast<char>('0' + digit(rng));
    }
    text += 'e';
    text += std::to_string(std::uniform_int_distribution<int>(-40, 40)(rng));
    return text;
}

// A power of ten moves the exponent: the result is what parse_number (std::from_chars) reads
// from the text with its exponent moved.
TEST(CssNumber, APowerOfTenIsTheExponentMoved)
{
    std::mt19937_64 rng(36);
    for (int n = 0; n < 20000; ++n) {
        const std::string number = random_decimal(rng, 25);
        const int power = std::uniform_int_distribution<int>(-30, 30)(rng);
        const std::size_t e = number.find('e');
        const std::string moved =
            number.substr(0, e) + "e" + std::to_string(std::stoi(number.substr(e + 1)) + power);
        const std::optional<double> reference = text::parse_number(moved);
        ASSERT_TRUE(reference) << moved;
        ASSERT_TRUE(same(scaled_css_number(number, 1, power), *reference))
            << number << " · 10^" << power;
    }
}

// A factor multiplies the digits: the reference multiplies them as a 128-bit whole number,
// writes the product out and reads it with parse_number. Up to 35 digits, so that both the
// short path (at most 19 digits, a product of at most 2^53) and the long one are taken.
TEST(CssNumber, AFactorMultipliesTheDigitsExactly)
{
    std::mt19937_64 rng(255);
    const std::uint32_t factors[] = {1, 9, 15, 36, 125, 255, 4, 1000};
    for (int n = 0; n < 20000; ++n) {
        const int count = std::uniform_int_distribution<int>(1, 35)(rng);
        std::string digits;
        Whole128 whole = 0;
        for (int i = 0; i < count; ++i) {
            const int d = std::uniform_int_distribution<int>(0, 9)(rng);
            digits += static_cast<char>('0' + d);
            whole = whole * 10 + static_cast<unsigned>(d);
        }
        const std::uint32_t factor = factors[rng() % std::size(factors)];
        const int exponent = std::uniform_int_distribution<int>(-60, 30)(rng);
        Whole128 product = whole * factor;
        std::string product_digits;
        do {
            product_digits.insert(product_digits.begin(), static_cast<char>('0' + product % 10));
            product /= 10;
        } while (product != 0);
        const std::optional<double> reference =
            text::parse_number(product_digits + "e" + std::to_string(exponent - 2));
        ASSERT_TRUE(reference);
        ASSERT_TRUE(same(scaled_css_number(digits + "e" + std::to_string(exponent), factor, -2),
                         *reference))
            << digits << "e" << exponent << " × " << factor << " / 100";
    }
}

TEST(CssNumber, LongTextsRoundOnTheirLastDigits)
{
    const std::string zeros(100'000, '0');
    // 2^53 + 1 is a tie between 2^53 and 2^53 + 2: ties go to the even one, and a 1 far after
    // the kept digits lifts it above the tie.
    EXPECT_TRUE(same(scaled_css_number("9007199254740993." + zeros), 9007199254740992.0));
    EXPECT_TRUE(same(scaled_css_number("9007199254740993." + zeros + "1"), 9007199254740994.0));
    // The same with a factor: 2^53 + 1 is 3·3002399751580331, a tie again once multiplied.
    EXPECT_TRUE(same(scaled_css_number("3002399751580331." + zeros, 3), 9007199254740992.0));
    EXPECT_TRUE(same(scaled_css_number("3002399751580331." + zeros + "1", 3), 9007199254740994.0));
    // 800 significant digits, more than are kept: the digits after the kept ones decide.
    const std::string ones(800, '1');
    EXPECT_TRUE(same(scaled_css_number("0." + ones, 9, 0), 1.0));  // 0.999…9 (800 nines)
    EXPECT_TRUE(same(scaled_css_number(ones + "e-800", 9, 0), 1.0));
    EXPECT_TRUE(same(scaled_css_number("0." + zeros + "1"), 0.0));  // below the doubles
}

struct RadianCase {
    std::string_view text;
    double degrees;  // the exact value times 180/π, rounded once: mpmath, 60 digits
};

// clang-format off
constexpr RadianCase radian_cases[] = {
    {"1.28",                 73.33859777674537},  // color-valid-lab.html: 73.3386
    {"1",                    57.29577951308232},
    {"-1",                   -57.29577951308232},
    {"3.141592653589793",    180.0},
    {"6.283185307179586",    360.0},
    {"0.5",                  28.64788975654116},
    {"-2.5e-3",              -0.1432394487827058},
    {"100",                  5729.5779513082325},
    {"1e-10",                5.729577951308232e-09},
    {"12345.6789",           707355.2961937127},
    {"-0.0001",              -0.005729577951308232},
    {"7e22",                 4.0107045659157624e+24},
    {"2.220446049250313e-16", 1.2722218725854065e-14},
    {"-5.2407074582",        -300.27041901759327},
    {"-7.3915440783",        -423.5042797715061},
    {"-0.518929269057",      -29.732456982774845},
    {"-8.69",                -497.90032396868537},
    {"8.176368004",          468.471378375005},
    {"-4.81292",             -275.7600031341042},
    {"-6.16511792",          -353.2352370164727},
    {"0.81947771258",        46.952614335868724},
    {"1e400",                limits::max()},
};
// clang-format on

TEST(CssNumber, RadiansInDegrees)
{
    for (const RadianCase& c : radian_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(same(radians_css_number_in_degrees(c.text), c.degrees))
            << radians_css_number_in_degrees(c.text);
    }
}

}  // namespace
}  // namespace tintora
