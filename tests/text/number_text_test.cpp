/*
 * Checks three number text helpers. parse_number accepts a plain decimal with an optional sign,
 * point and exponent, plus surrounding blanks, and gives nullopt otherwise. format_shortest gives
 * the text a field shows for a double. quote_text quotes a text for a diagnostic and shortens it
 * to 200 characters. Fixed tables pin accepted and refused spellings and exact outputs. Two seeded
 * sweeps compare parse_number bit for bit with std::from_chars and check that every
 * format_shortest text parses back to the same bits.
 */
#include "text/number_text.hpp"
#include "text/quote.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace tintora {
namespace {

using limits = std::numeric_limits<double>;
using text::format_shortest;
using text::parse_number;

// One accepted text, the double it must give, and a label.
struct ParseCase {
    std::string_view text;
    double value;
    const char* what;
};

// clang-format off
const ParseCase accepted[] = {
    {"12.5",          12.5,    "a decimal"},
    {"  12.5 \t",     12.5,    "blanks around are ignored"},
    {"\n7\r\n",       7,       "line breaks count as blanks"},
    {"5.",            5,       "digits before the point only"},
    {".5",            0.5,     "digits after the point only"},
    {"+1",            1,       "a leading plus is a sign"},
    {"-30",           -30,     "a leading minus"},
    {"1e2",           100,     "an exponent"},
    {"1E-2",          0.01,    "a capital E and a negative exponent"},
    {"1.5e+3",        1500,    "an exponent with a plus"},
    {"0.10",          0.1,     "trailing zeros"},
    {"000255",        255,     "leading zeros"},
    {"1e400",         limits::infinity(),  "too large for a double: infinity"},
    {"-1e400",        -limits::infinity(), "and minus infinity"},
    {"1e-400",        0,       "too small for a double: zero"},
    {"0e999999999999999999999", 0, "zero with a huge exponent"},
    {"4e-320",        4e-320,  "subnormal numbers are kept"},
    {"123456789012345678901234567890", 1.2345678901234568e29, "more digits than a double holds"},
};

// Each must give nullopt: empty or blank text, lone signs or points, a missing mantissa or
// exponent, hex, any inf or nan spelling, separators, non-ASCII digits or blanks, and NUL bytes.
// The NUL texts need explicit lengths, since a literal alone would end at the NUL.
const std::string_view refused[] = {
    "", " ", ".", "+", "-", "+.", "e5", ".e5", "1e", "1e+", "1e-", "--1", "+-1", "1 2", "1,5",
    "5.5.5", "0x10", "0x1p3", "inf", "-inf", "Infinity", "nan", "NaN", "-nan", "1_000", "12abc",
    "abc", "1e5.5", "1d5",
    "\xd9\xa1\xd9\xa2",        // Arabic-Indic digits one, two
    "\xef\xbc\x91",            // a fullwidth digit one
    "\xc2\xa0" "1",            // a no-break space is no blank here
    std::string_view("1\0", 2),
    std::string_view("\0", 1),
};
// clang-format on

TEST(ParseNumber, AcceptsDecimalNumbers)
{
    for (const ParseCase& c : accepted) {
        SCOPED_TRACE(c.what);
        const std::optional<double> parsed = parse_number(c.text);
        ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*parsed, c.value);
    }
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so signbit checks that the sign of zero is kept,
    // even when "-1e-999" underflows.
    EXPECT_TRUE(std::signbit(*parse_number("-0")));
    EXPECT_TRUE(std::signbit(*parse_number("-1e-999")));
    EXPECT_FALSE(std::signbit(*parse_number("+0")));
}

TEST(ParseNumber, RefusesWhatIsNoDecimalNumber)
{
    for (std::string_view text : refused) {
        // quote_text escapes control and invalid bytes, so a failing text shows readably.
        EXPECT_FALSE(parse_number(text).has_value()) << text::quote_text(text);
    }
}

// Whatever the shape of a decimal, it reads as the double std::from_chars gives: correctly
// rounded, however many digits, places or exponent digits it has.
TEST(ParseNumber, ReadsTheCorrectlyRoundedDouble)
{
    // A fixed seed gives the same 200,000 texts on every run.
    std::mt19937_64 rng(1234);
    const auto below = [&rng](std::uint64_t n) { return rng() % n; };
    const auto digits = [&](std::uint64_t count) {
        std::string d;
        for (std::uint64_t i = 0; i < count; ++i) {
            d += static_cast<char>('0' + below(10));
        }
        return d;
    };
    for (int n = 0; n < 200'000; ++n) {
        // A third of the texts get up to three leading zeros, then 0 to 19 digits, so the integer
        // part may be empty.
        std::string text = std::string(below(3) == 0 ? below(4) : 0, '0') + digits(below(20));
        if (below(2) == 0) {
            // Half get a point and 0 to 19 fraction digits, which also yields "." alone and forms
            // like "5.".
            text += '.' + digits(below(20));
        }
        if (below(3) == 0) {
            // A third get an exponent, written e or E, negative a third of the time, below 30 or
            // below 400 in size, so some overflow or underflow.
            text += (below(2) == 0 ? "e" : "E") + std::string(below(3) == 0 ? "-" : "") +
                    std::to_string(below(below(2) == 0 ? 30 : 400));
        }
        double expected = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected,
                                               std::chars_format::general);
        // Texts that from_chars refuses, leaves partly unread, or reports as out of range are
        // skipped. That covers the empty text, "." and too-large exponents.
        if (ec != std::errc{} || end != text.data() + text.size()) {
            continue;  // not a number, or beyond the doubles: other tests
        }
        SCOPED_TRACE(text);
        const std::optional<double> value = parse_number(text);
        ASSERT_TRUE(value.has_value());
        // The comparison is on bits, so the result must be the correctly rounded double itself,
        // sign of zero included.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(expected));
        // A leading minus must give the exact negation, so "0" must give -0.0.
        const std::optional<double> negated = parse_number("-" + text);
        ASSERT_TRUE(negated.has_value());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*negated), std::bit_cast<std::uint64_t>(-expected));
    }
}

// In the table, integral values gain ".0", as 255 becomes "255.0". Magnitudes from 1e-4 up to
// below 1e17 are written plainly, and others with a signed exponent, as in "1e-5" and "1e+17".
// Infinity is written "Inf".
TEST(FormatShortest, WritesTheFieldText)
{
    struct Case {
        double value;
        std::string_view expected;
    };
    // clang-format off
    const Case cases[] = {
        {255,                      "255.0"},
        {-30,                      "-30.0"},
        {12.5,                     "12.5"},
        {0.1,                      "0.1"},
        {0.1 + 0.2,                "0.30000000000000004"},
        {1e-4,                     "0.0001"},
        {1e-5,                     "1e-5"},
        {1.5e-7,                   "1.5e-7"},
        {1e16,                     "10000000000000000.0"},
        {12345678901234568.0,      "12345678901234568.0"},
        {1e17,                     "1e+17"},
        {1.25e20,                  "1.25e+20"},
        {0.0,                      "0.0"},
        {-0.0,                     "-0.0"},
        {5e-324,                   "5e-324"},
        {limits::max(),            "1.7976931348623157e+308"},
        {limits::infinity(),       "Inf"},
        {-limits::infinity(),      "-Inf"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(format_shortest(c.value), c.expected);
    }
}

// Whatever the double, the field text reads back as the same bits.
TEST(FormatShortest, ReadsBackAsTheSameDouble)
{
    // Random bit patterns reach every exponent, subnormals included. NaN patterns are skipped.
    std::mt19937_64 rng(2024);
    for (int i = 0; i < 100000; ++i) {
        const auto value = std::bit_cast<double>(rng());
        if (std::isnan(value)) {
            continue;
        }
        const std::string text = format_shortest(value);
        const std::optional<double> back = parse_number(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Any difference in bits, including a lost sign of zero, fails here.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

TEST(QuoteText, EscapesWhatATerminalWouldNotShow)
{
    struct Case {
        std::string_view text;
        std::string_view quoted;
    };
    // clang-format off
    const Case cases[] = {
        {"abc",                          R"("abc")"},
        {"",                             R"("")"},
        {"a\tb\nc\r",                    R"("a\tb\nc\r")"},
        {"say \"1\" \\ 2",               R"("say \"1\" \\ 2")"},
        {std::string_view("\0\x1b\x7f", 3), R"("\x00\x1b\x7f")"},
        {"caf\xc3\xa9 \xe2\x82\xac",     "\"caf\xc3\xa9 \xe2\x82\xac\""},  // valid UTF-8 stays
        {"\xff\xfe",                     R"("\xff\xfe")"},                  // invalid bytes
        {"\xc3",                         R"("\xc3")"},                      // cut sequence
        {"\xc0\xaf",                     R"("\xc0\xaf")"},                  // overlong
        {"\xed\xa0\x80",                 R"("\xed\xa0\x80")"},              // a surrogate
        {"\xc2\x85",                     R"("\xc2\x85")"},                  // a C1 control
        // Invisible, or reordering what a terminal shows: named by their code points.
        {"\xef\xbb\xbf" "RGB",            R"("\u{FEFF}RGB")"},          // byte-order mark
        {"R\xe2\x80\x8b" "GB",            R"("R\u{200B}GB")"},          // zero-width space
        {"\xe2\x80\x8e\xe2\x80\x8f",      R"("\u{200E}\u{200F}")"},    // LRM, RLM
        {"\xe2\x80\xae" "BGR",            R"("\u{202E}BGR")"},          // right-to-left override
        {"\xe2\x81\xa6" "x\xe2\x81\xa9",   R"("\u{2066}x\u{2069}")"},   // an isolate
        {"\xd8\x9c\xe2\x81\xa0",          R"("\u{061C}\u{2060}")"},    // ALM, word joiner
        // Their visible neighbours stay: U+200A hair space, U+2010 hyphen, U+2070 superscript 0.
        {"\xe2\x80\x8a\xe2\x80\x90\xe2\x81\xb0", "\"\xe2\x80\x8a\xe2\x80\x90\xe2\x81\xb0\""},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(text::quote_text(c.text), c.quoted);
    }
}

// A diagnostic quotes the first 200 characters of a text and counts the rest: a character is a
// UTF-8 sequence or a byte that belongs to none, and neither is ever cut in half.
TEST(QuoteText, QuotesTwoHundredCharactersAndCountsTheRest)
{
    const std::string a199(199, 'a');
    const std::string a200(200, 'a');
    const std::string e_acute = "\xc3\xa9";   // U+00E9, two bytes
    const std::string euro = "\xe2\x82\xac";  // U+20AC, three bytes
    const std::string bom = "\xef\xbb\xbf";   // U+FEFF, shown as \u{FEFF}
    // 200 two-byte characters, so a limit counted in bytes would cut the text at 100.
    std::string acutes;                       // 200 characters in 400 bytes
    for (int i = 0; i < 200; ++i) {
        acutes += e_acute;
    }
    struct Case {
        const char* what;
        std::string text;
        std::string quoted;
    };
    // A character crossing the 200th place is kept whole. What remains is counted in characters,
    // with thousands grouped by commas.
    const Case cases[] = {
        {"exactly 200 characters, whole", a200, '"' + a200 + '"'},
        {"200 characters in 400 bytes, whole", acutes, '"' + acutes + '"'},
        {"201 characters", a200 + "b", '"' + a200 + "\"... (and 1 more character)"},
        {"a sequence across byte 200 stays whole", a199 + euro + euro + euro,
         '"' + a199 + euro + "\"... (and 2 more characters)"},
        {"the rest counted in characters, not bytes", a200 + e_acute + "\xff" + euro + "z",
         '"' + a200 + "\"... (and 4 more characters)"},
        {"an invalid byte is one character", a199 + "\xff\xfe",
         '"' + a199 + "\\xff\"... (and 1 more character)"},
        {"a C1 control is one character, both its escapes", a199 + "\xc2\x85" + "\xc2\x85",
         '"' + a199 + "\\xc2\\x85\"... (and 1 more character)"},
        {"an escaped quote at the limit", a199 + "\"\"",
         '"' + a199 + "\\\"\"... (and 1 more character)"},
        {"an invisible character at the limit", a199 + bom + bom,
         '"' + a199 + "\\u{FEFF}\"... (and 1 more character)"},
        {"thousands grouped", std::string(1'200, '7'),
         '"' + std::string(200, '7') + "\"... (and 1,000 more characters)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::quote_text(c.text), c.quoted) << c.what;
    }

    // A 120 kB text gives a short message, neither 120 kB of digits nor 480 kB of escapes.
    const std::string digits(120'000, '1');
    // Only the first 200 digits are quoted, and the other 119,800 are counted.
    const std::string quoted = text::quote_text(digits);
    EXPECT_EQ(quoted, '"' + std::string(200, '1') + "\"... (and 119,800 more characters)");
    EXPECT_LT(quoted.size(), 300u);
    // Each 0x01 byte escapes to four characters, so 200 of them take 800, plus 2 quotes and room
    // for the count.
    EXPECT_LT(text::quote_text(std::string(120'000, '\x01')).size(), 2 + 4 * 200 + 40u);
}

}  // namespace
}  // namespace tintora
