#include "text/fixed_text.hpp"

#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace tintora {
namespace {

using limits = std::numeric_limits<double>;

std::string fixed(double value, int decimals)
{
    std::array<char, text::fixed_text_capacity> text{};
    return std::string(text.data(), text::write_fixed(text.data(), value, decimals));
}

// The standard library's correctly rounded fixed notation, the reference for finite values.
std::string to_chars_fixed(double value, int decimals)
{
    std::array<char, text::fixed_text_capacity> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(text.data(), result.ptr);
}

struct FixedCase {
    double value;
    int decimals;
    std::string_view expected;
};

// clang-format off
constexpr FixedCase fixed_cases[] = {
    {255.0,                2, "255.00"},    // integral values keep their decimals
    {254.95,               2, "254.95"},
    {2.675,                2, "2.67"},      // the double is 2.67499999999999982236431605997495353221893310546875
    {1.005,                2, "1.00"},      // 1.00499999999999989341858963598497211933135986328125
    {0.125,                2, "0.12"},      // an exact tie goes to the even digit
    {0.375,                2, "0.38"},
    {2.5,                  0, "2"},
    {3.5,                  0, "4"},
    {0.005,                2, "0.01"},      // 0.005000000000000000104...
    {0.05,                 1, "0.1"},       // 0.05000000000000000277555756156289135105907917022705078125
    {0.00005,              4, "0.0001"},    // 0.0000500000000000000023960868011929...
    {0.000049999,          4, "0.0000"},
    {-0.001,               2, "-0.00"},     // a negative value that rounds to zero keeps its sign
    {-0.0,                 2, "-0.00"},
    {0.0,                  4, "0.0000"},
    {1e-300,               2, "0.00"},      // far below the smallest decimal shown
    {-591.25,              1, "-591.2"},    // a complementary wavelength, tie to even
    {504.25,               1, "504.2"},
    {591.35,               1, "591.4"},     // 591.35000000000002273736754432320594787597656250
    {999.994,              2, "999.99"},    // the largest values written from 32 bits
    {999.995,              2, "1000.00"},   // 999.99500000000000454...: rounds up to 1000
    {-999.9999,            4, "-999.9999"},
    {999.99995,            4, "1000.0000"},  // 999.99995000000001255...
    {1073741823.995,       2, "1073741824.00"},  // ...823.99500000476837158203125, below 2^30:
                                                 // rounding up carries through every digit
    {1073741824.005,       2, "1073741824.01"},  // ...824.00500011444091796875, 2^30 and above
                                                 // go through std::to_chars
    {1e20,                 2, "100000000000000000000.00"},
    {-1.5e17,              4, "-150000000000000000.0000"},
    {0.1,                  17, "0.10000000000000001"},  // more decimals than the fast path
    {limits::quiet_NaN(),  2, "nan"},
    {-limits::quiet_NaN(), 4, "nan"},       // whatever the sign bit
    {limits::infinity(),   2, "inf"},
    {-limits::infinity(),  1, "-inf"},
};
// clang-format on

TEST(FixedText, WritesCorrectlyRoundedDecimals)
{
    for (const FixedCase& c : fixed_cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
        EXPECT_EQ(fixed(c.value, c.decimals), c.expected);
        EXPECT_EQ(text::format_fixed(c.value, c.decimals), c.expected);
    }
}

TEST(FixedText, LargestDoubleFitsTheRoom)
{
    const std::string text = fixed(-limits::max(), 17);
    EXPECT_EQ(text.size(), 1 + 309 + 1 + 17);
    EXPECT_LE(text.size(), text::fixed_text_capacity);
}

// The values shown most, those with a few decimals, sit on or next to rounding ties: k/10^4
// and its neighbours one ulp away. The writer must give exactly std::to_chars's text for them.
TEST(FixedText, AgreesWithToCharsAroundTies)
{
    int mismatches = 0;
    for (int k = -300000; k <= 3000000 && mismatches < 10; k += 7) {
        const double tie = k / 10000.0;
        for (const double v : {std::nextafter(tie, -limits::infinity()), tie,
                               std::nextafter(tie, limits::infinity())}) {
            for (int decimals = 0; decimals <= 4; ++decimals) {
                const std::string expected = to_chars_fixed(v, decimals);
                if (fixed(v, decimals) != expected) {
                    ++mismatches;
                    ADD_FAILURE() << v << " with " << decimals
                                  << " decimals: " << fixed(v, decimals) << " instead of "
                                  << expected;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tintora
