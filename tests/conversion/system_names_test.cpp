#include "conversion/system_names.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace tintora {
namespace {

struct NameCase {
    std::string_view text;
    std::optional<int> number;
};

// clang-format off
constexpr NameCase name_cases[] = {
    {"RGB", 1}, {"CMY", 2}, {"XYZ", 3}, {"Yxy", 4},     // the table's names
    {"L*a*b*", 5}, {"L*u*v*", 6}, {"HSV", 7},
    {"rgb", 1}, {"yXY", 4}, {"l*A*b*", 5}, {"hsv", 7},  // any letter case
    {"Lab", 5}, {"LAB", 5}, {"luv", 6},                // short forms without asterisks
    {"LCh(ab)", 8}, {"lch(UV)", 9},                    // the polar forms by their names
    {"LCh", 8}, {"LChab", 8}, {"LCHUV", 9},            // and short
    {"1", 1}, {"7", 7}, {"8", 8}, {"9", 9},            // numbers
    {"0", std::nullopt}, {"10", std::nullopt},         // numbers outside the table
    {"LChxy", std::nullopt}, {"LCh(ab", std::nullopt}, // near misses
    {"LCh(a)", std::nullopt}, {"LC", std::nullopt},
    {"01", std::nullopt}, {"+1", std::nullopt},        // one digit, no sign or padding
    {"", std::nullopt},
    {"RG", std::nullopt}, {"RGBA", std::nullopt},      // no prefixes or longer names
    {" RGB", std::nullopt}, {"RGB ", std::nullopt},    // no blanks around
    {"L*a*b", std::nullopt}, {"Lab*", std::nullopt},
    {"HSL", std::nullopt}, {"sRGB", std::nullopt},
    {{"RGB\0", 4}, std::nullopt},                      // a NUL byte is not padding
    {"L\na\nb\n", std::nullopt},                       // control bytes do not fold to '*'
    {"R\xc3\x89", std::nullopt},                       // nor non-ASCII letters
    {"RGBRGBRGB", std::nullopt},                       // longer than any name
};
// clang-format on

TEST(SystemNames, NamesNumbersAndNothingElse)
{
    for (const NameCase& c : name_cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(conversion::system_from_text(c.text), c.number);
    }
}

}  // namespace
}  // namespace tintora
