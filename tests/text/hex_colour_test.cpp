/*
 * Checks parse_hex_colour, which yields either RgbBytes or a HexFault, together with
 * hex_digit_count, which gives the count a wrong-length message reports. Six or three hex digits
 * in either case, with one optional leading #, are accepted. Every other text must name its fault
 * and its digit count. A sweep passes every byte value through both letter cases.
 */
#include "text/hex_colour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

namespace tintora {
namespace {

using text::HexFault;
using text::parse_hex_colour;
using text::RgbBytes;

// One accepted spelling, the bytes it must give, and a label for the trace.
struct AcceptedCase {
    std::string_view text;
    RgbBytes rgb;
    const char* what;
};

// clang-format off
const AcceptedCase accepted[] = {
    {"#ff8000", {255, 128, 0},   "the usual form"},
    {"ff8000",  {255, 128, 0},   "without the #"},
    {"#FF8000", {255, 128, 0},   "capital digits"},
    {"#aBcDeF", {171, 205, 239}, "mixed case"},
    {"#000000", {0, 0, 0},       "black"},
    {"ffffff",  {255, 255, 255}, "white"},
    {"#f80",    {255, 136, 0},   "three digits: each doubled, #ff8800"},
    {"f80",     {255, 136, 0},   "three digits without the #"},
    {"#0F9",    {0, 255, 153},   "three capital digits"},
    {"#09a",    {0, 153, 170},   "every digit class"},
};
// clang-format on

TEST(HexColour, AcceptsTheFourSpellings)
{
    // The trace names both the text and why it should be accepted.
    for (const AcceptedCase& c : accepted) {
        SCOPED_TRACE(std::string(c.text) + ": " + c.what);
        const auto read = parse_hex_colour(c.text);
        ASSERT_TRUE(std::holds_alternative<RgbBytes>(read));
        EXPECT_EQ(std::get<RgbBytes>(read), c.rgb);
    }
}

// The refused table shows the count as the length after one leading #. So "0xff8000" counts 8,
// "##ff8000" counts 7, and the NUL case counts 6 of its 7 bytes.
struct RefusedCase {
    std::string_view text;
    HexFault fault;
    std::size_t digits;  // what the wrong-length message counts
};

// clang-format off
const RefusedCase refused[] = {
    {"",           HexFault::empty,         0},
    {"#",          HexFault::wrong_length,  0},   // the # alone: no digits
    {"#ff80",      HexFault::wrong_length,  4},
    {"#ff8000ff",  HexFault::wrong_length,  8},   // with alpha
    {"ff",         HexFault::wrong_length,  2},
    {"#ff8000f",   HexFault::wrong_length,  7},
    {"#gg0000",    HexFault::not_hex_digit, 6},
    {"0xff8000",   HexFault::not_hex_digit, 8},
    {"##ff8000",   HexFault::not_hex_digit, 7},   // a second #
    {"#ff 800",    HexFault::not_hex_digit, 6},
    {" #ff8000",   HexFault::not_hex_digit, 8},   // no blanks around
    {"#ff8000 ",   HexFault::not_hex_digit, 7},
    {"#ff800g0",   HexFault::not_hex_digit, 7},   // a bad digit beats a wrong length
    {"#ÿf8000",    HexFault::not_hex_digit, 7},
    {std::string_view("#ff\0" "000", 7), HexFault::not_hex_digit, 6},  // a NUL byte
};
// clang-format on

TEST(HexColour, RefusesEverythingElseAndSaysWhy)
{
    // The empty text gets its own fault rather than wrong_length. A bad digit wins over a wrong
    // length, as "#ff800g0" shows.
    for (const RefusedCase& c : refused) {
        // PrintToString escapes the NUL byte and the blanks, so the trace shows which refused text
        // failed.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const auto read = parse_hex_colour(c.text);
        ASSERT_TRUE(std::holds_alternative<HexFault>(read));
        EXPECT_EQ(std::get<HexFault>(read), c.fault);
        EXPECT_EQ(text::hex_digit_count(c.text), c.digits);
    }
}

// Every byte value comes back from its own two digits, in both letter cases.
TEST(HexColour, EveryByteValue)
{
    // Indexed by a nibble: v >> 4 is the high digit and v & 15 the low one.
    constexpr char lower[] = "0123456789abcdef";
    constexpr char upper[] = "0123456789ABCDEF";
    for (unsigned v = 0; v < 256; ++v) {
        for (const char* digits : {lower, upper}) {
            // Builds #HL00LH, so red is v and blue is v with its nibbles swapped. For example, v =
            // 0x1e writes "#1e00e1", and blue must be 0xe1, or 225. This checks the digit order
            // within each pair.
            const std::string text = {'#', digits[v >> 4], digits[v & 15], '0',
                                      '0', digits[v & 15], digits[v >> 4]};
            const auto read = parse_hex_colour(text);
            ASSERT_TRUE(std::holds_alternative<RgbBytes>(read)) << text;
            const RgbBytes rgb = std::get<RgbBytes>(read);
            EXPECT_EQ(rgb[0], v) << text;
            // Green comes from "00" in every text, so a nonzero green would show bytes bleeding
            // across pairs.
            EXPECT_EQ(rgb[1], 0u) << text;
            EXPECT_EQ(rgb[2], ((v & 15) << 4) | (v >> 4)) << text;
        }
    }
}

}  // namespace
}  // namespace tintora
