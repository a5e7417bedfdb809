#include "cli/requests/request.hpp"

#include "cli/requests/difference.hpp"
#include "cli/requests/fields.hpp"
#include "cli/requests/word_reader.hpp"
#include "tests/support/padded_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tintora {
namespace {

std::vector<std::string_view> fields_of(std::string_view line)
{
    const cli::Fields f = cli::split_fields(line);
    std::vector<std::string_view> out(f.text.begin(),
                                      f.text.begin() + std::min(f.count, cli::request_fields));
    return out;
}

struct SplitCase {
    std::string_view line;
    std::size_t count;
    std::vector<std::string_view> fields;  // the first five
};

const SplitCase split_cases[] = {
    {"RGB CMY 1 2 3", 5, {"RGB", "CMY", "1", "2", "3"}},
    {"RGB\tCMY\t1\t2\t3", 5, {"RGB", "CMY", "1", "2", "3"}},
    {"RGB,CMY,1,2,3", 5, {"RGB", "CMY", "1", "2", "3"}},
    {"  RGB ,\tCMY,  1 , 2,3 \r", 5, {"RGB", "CMY", "1", "2", "3"}},  // blanks around commas
    {"RGB   CMY\t\t1 \t 2    3", 5, {"RGB", "CMY", "1", "2", "3"}},   // runs of blanks
    {"RGB,CMY,1,,3", 5, {"RGB", "CMY", "1", "", "3"}},  // two commas hold an empty field
    {"RGB, ,CMY,1,2", 5, {"RGB", "", "CMY", "1", "2"}},
    {",RGB,CMY,1,2", 5, {"", "RGB", "CMY", "1", "2"}},  // a comma at either end as well
    {"RGB,CMY,1,2,", 5, {"RGB", "CMY", "1", "2", ""}},
    {"RGB CMY 1 2 3 4", 6, {"RGB", "CMY", "1", "2", "3"}},  // counted beyond five
    {"RGB CMY 1 2", 4, {"RGB", "CMY", "1", "2"}},
    {"", 0, {}},
    {" \t ", 0, {}},
    {",", 2, {"", ""}},
    {"a\xff b", 2, {"a\xff", "b"}},  // other bytes belong to their field
};

TEST(SplitFields, BlanksTabsAndCommas)
{
    for (const SplitCase& c : split_cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        EXPECT_EQ(cli::split_fields(c.line).count, c.count);
        EXPECT_EQ(fields_of(c.line), c.fields);
    }
}

TEST(SplitFields, NulBytesStayInTheirField)
{
    const std::string_view line("RGB\0 CMY", 8);
    EXPECT_EQ(fields_of(line), (std::vector<std::string_view>{line.substr(0, 4), "CMY"}));
}

TEST(SkippedLines, BlankAndCommentLines)
{
    for (const std::string_view line : {"", "   ", "\t\r", "#", "# RGB CMY 1 2 3", "  #x"}) {
        EXPECT_TRUE(cli::is_skipped_line(line)) << testing::PrintToString(std::string(line));
    }
    for (const std::string_view line :
         {std::string_view("RGB # 1 2 3"), std::string_view(","), std::string_view("\0", 1)}) {
        EXPECT_FALSE(cli::is_skipped_line(line)) << testing::PrintToString(std::string(line));
    }
}

using Kind = cli::Rejection::Kind;

struct RequestCase {
    std::string_view line;
    bool checked;
    // Either a request (kind ignored) or a rejection of `kind` at `field`.
    bool accepted;
    cli::Request request;
    Kind kind;
    std::size_t field;
    std::string_view message;
};

constexpr double inf = std::numeric_limits<double>::infinity();

// clang-format off
const RequestCase request_cases[] = {
    // Accepted, by name, short name or number; the bounds themselves pass.
    {"RGB CMY 255 128 0",          true, true, {1, 2, {255, 128, 0}}, {}, 0, ""},
    {"lab 7 0 -128 127",           true, true, {5, 7, {0, -128, 127}}, {}, 0, ""},
    {"6 Luv 100 -100 100",         true, true, {6, 6, {100, -100, 100}}, {}, 0, ""},
    {"HSV RGB 360 100 100",        true, true, {7, 1, {360, 100, 100}}, {}, 0, ""},
    {"Yxy XYZ 50 30 0",            true, true, {4, 3, {50, 30, 0}}, {}, 0, ""},
    {"RGB RGB +1.5e2 .5 5.",       true, true, {1, 1, {150, 0.5, 5}}, {}, 0, ""},
    // Unchecked: out-of-range numbers pass, the D65 white as XYZ among them.
    {"XYZ Yxy 95.047 100 108.883", false, true, {3, 4, {95.047, 100, 108.883}}, {}, 0, ""},
    {"RGB RGB -1 1e999 300",       false, true, {1, 1, {-1, inf, 300}}, {}, 0, ""},
    // Each rejection, in the order the checks run.
    {"RGB CMY 1 2",                true, false, {}, Kind::field_count, 4,
     "expected 5 fields (SOURCE TARGET V1 V2 V3), found 4"},
    {"RGB CMY 1 2 3 4",            false, false, {}, Kind::field_count, 6,
     "expected 5 fields (SOURCE TARGET V1 V2 V3), found 6"},
    {"HSL CMY x y z",              true, false, {}, Kind::unknown_system, 0,
     "unknown source system: \"HSL\""},
    {"RGB 10 1 2 3",               true, false, {}, Kind::unknown_system, 1,
     "unknown target system: \"10\""},
    {"RGB,,1,2,3",                 true, false, {}, Kind::unknown_system, 1,
     "unknown target system: \"\""},
    {"Lab RGB 50 abc 0",           true, false, {}, Kind::not_a_number, 3,
     "value 2 (a*) is not a number: \"abc\""},
    {"Lab RGB 50 0 nan",           false, false, {}, Kind::not_a_number, 4,
     "value 3 (b*) is not a number: \"nan\""},
    {"RGB RGB inf 0 0",            false, false, {}, Kind::not_a_number, 2,
     "value 1 (R) is not a number: \"inf\""},
    {"RGB RGB 0x10 0 0",           true, false, {}, Kind::not_a_number, 2,
     "value 1 (R) is not a number: \"0x10\""},
    {"RGB,RGB,1,,3",               true, false, {}, Kind::not_a_number, 3,
     "value 2 (G) is not a number: \"\""},
    {"RGB RGB 1 2 3\xff",          true, false, {}, Kind::not_a_number, 4,
     "value 3 (B) is not a number: \"3\\xff\""},
    {"RGB CMY 256 0 0",            true, false, {}, Kind::out_of_range, 2,
     "value 1 (R) is outside 0 ~ 255: \"256\""},
    {"RGB CMY 0 -1 0",             true, false, {}, Kind::out_of_range, 3,
     "value 2 (G) is outside 0 ~ 255: \"-1\""},
    {"Lab CMY 50 128 0",           true, false, {}, Kind::out_of_range, 3,
     "value 2 (a*) is outside -128 ~ 127: \"128\""},
    {"Lab CMY 50 0 -129",          true, false, {}, Kind::out_of_range, 4,
     "value 3 (b*) is outside -128 ~ 127: \"-129\""},
    {"Luv CMY 100 0 101",          true, false, {}, Kind::out_of_range, 4,
     "value 3 (v*) is outside -100 ~ 100: \"101\""},
    {"HSV CMY 361 50 50",          true, false, {}, Kind::out_of_range, 2,
     "value 1 (H) is outside 0 ~ 360: \"361\""},
    {"XYZ Yxy 95.047 100 108.883", true, false, {}, Kind::out_of_range, 4,
     "value 3 (Z) is outside 0 ~ 100: \"108.883\""},
    {"RGB RGB 255.0000001 0 0",    true, false, {}, Kind::out_of_range, 2,
     "value 1 (R) is outside 0 ~ 255: \"255.0000001\""},
    {"RGB RGB 1e999 0 0",          true, false, {}, Kind::out_of_range, 2,  // infinity
     "value 1 (R) is outside 0 ~ 255: \"1e999\""},
    {"RGB RGB 1 2 -1e999",         true, false, {}, Kind::out_of_range, 4,
     "value 3 (B) is outside 0 ~ 255: \"-1e999\""},
};
// clang-format on

TEST(ReadRequest, AcceptsOrNamesTheFault)
{
    for (const RequestCase& c : request_cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        const cli::Fields fields = cli::split_fields(c.line);
        const auto read = cli::read_request(fields, c.checked);
        if (c.accepted) {
            const auto* request = std::get_if<cli::Request>(&read);
            ASSERT_NE(request, nullptr) << cli::describe(std::get<cli::Rejection>(read));
            EXPECT_EQ(request->source, c.request.source);
            EXPECT_EQ(request->target, c.request.target);
            EXPECT_EQ(request->values, c.request.values);
        } else {
            const auto* rejection = std::get_if<cli::Rejection>(&read);
            ASSERT_NE(rejection, nullptr);
            EXPECT_EQ(rejection->kind, c.kind);
            EXPECT_EQ(rejection->field, c.field);
            EXPECT_EQ(cli::describe(*rejection), c.message);
        }
    }
}

}  // namespace

namespace {

// The one-pass reading of plain lines is only a shortcut: for every line it reads, the long way
// (split_fields, then read_request) reads the same request, to the bit; for every line the long
// way refuses, it reads nothing. The word-at-a-time reading of a padded line gives what the
// one-pass reading gives, whatever bytes lie past the line's end. Lines of every shape are built
// from pieces, among them the plain ones, with all kinds of separators, numbers and names.
// Reads a padded line a word at a time. Whenever that gives a request, the long way must give
// the same one, its values bit for bit. Returns whether the words gave one.
bool read_by_words_as_the_long_way(const test_support::PaddedText& padded, bool checked)
{
    cli::Request by_words{};
    if (!cli::read_padded_request(padded.line(), checked, by_words)) {
        return false;
    }
    const auto long_way = cli::read_request(cli::split_fields(padded.line()), checked);
    const auto* request = std::get_if<cli::Request>(&long_way);
    if (request == nullptr) {
        ADD_FAILURE() << "read by words, refused the long way";
        return true;
    }
    EXPECT_EQ(by_words.source, request->source);
    EXPECT_EQ(by_words.target, request->target);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(by_words.values[i]),
                  std::bit_cast<std::uint64_t>(request->values[i]));
    }
    return true;
}

TEST(ReadPaddedRequest, AgreesWithTheLongWay)
{
    constexpr std::string_view names[] = {"RGB", "rgb",   "L*a*b*",  "Lab",     "luv",
                                          "7",   "Yxy",   "xyz",     "Hsv",     "L*u*v*",
                                          "LCh", "LChuv", "LCh(ab)", "lch(UV)", "9"};
    constexpr std::string_view odd_names[] = {"0",  "HSL",  "",    "R GB",
                                              "10", "Labx", "HEX", "RGBRGBRGB"};
    constexpr std::string_view numbers[] = {"0",  "255", "12.5", "-30", "+7",   ".5",    "5.",
                                            "-0", "0.1", "100",  "127", "1.25", "99.999"};
    constexpr std::string_view odd_numbers[] = {"1e2",
                                                "1.5E-3",
                                                "abc",
                                                "",
                                                ".",
                                                "-",
                                                "1.2.3",
                                                "300",
                                                "-129",
                                                "9007199254740993",
                                                "90071992547409930",
                                                "0.000000000000000001",
                                                "12345678901234567890",
                                                "00000000000000000001",
                                                "1_000",
                                                "0x10",
                                                "inf",
                                                "nan",
                                                "3.14159265358979323846",
                                                "-.5",
                                                "+.",
                                                "0.0000000000000000001"};
    constexpr std::string_view separators[] = {"\t", " ",  ",",   "  ",   ", ",  " ,", ",,",
                                               "\r", "\v", " , ", "\t\t", ",\t", ""};
    std::mt19937_64 rng(77);
    const auto pick = [&rng](const auto& from) { return from[rng() % std::size(from)]; };
    const auto name = [&] { return rng() % 8 == 0 ? pick(odd_names) : pick(names); };
    std::string random_number;
    const auto digits = [&](std::uint64_t count) {
        for (; count > 0; --count) {
            random_number += static_cast<char>('0' + rng() % 10);
        }
    };
    const auto number = [&]() -> std::string_view {
        if (rng() % 2 == 0) {
            return rng() % 8 == 0 ? pick(odd_numbers) : pick(numbers);
        }
        // Digits at random, where a quotient by the wrong power of ten would show: up to 20 on
        // either side of the point, so that both runs of eight and the limits are reached.
        random_number = rng() % 4 == 0 ? "-" : (rng() % 16 == 0 ? "+" : "");
        digits(rng() % 3 == 0 ? rng() % 21 : 1 + rng() % 6);
        if (rng() % 4 != 0) {
            random_number += '.';
            digits(rng() % 3 == 0 ? rng() % 21 : rng() % 12);
        }
        if (rng() % 4 == 0) {
            random_number += rng() % 2 == 0 ? 'e' : 'E';
            random_number += rng() % 3 == 0 ? "-" : (rng() % 2 == 0 ? "+" : "");
            digits(rng() % 6);
        }
        return random_number;
    };
    constexpr std::string_view past_end_bytes = "0123456789.,\t -+e\n\r";
    int plain_lines = 0;
    for (int n = 0; n < 100'000; ++n) {
        std::string line;
        if (rng() % 8 == 0) {
            line += pick(separators);  // something before the first field
        }
        line += name();
        line += rng() % 4 == 0 ? pick(separators) : "\t";
        line += name();
        const std::size_t values = rng() % 8 == 0 ? rng() % 5 : 3;
        for (std::size_t i = 0; i < values; ++i) {
            line += rng() % 4 == 0 ? pick(separators) : "\t";
            line += number();
        }
        if (rng() % 8 == 0) {
            line += pick(separators);  // something after the last
        }
        for (const bool checked : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << testing::PrintToString(line) << " checked " << checked);
            std::string past_end;
            for (std::size_t i = 0; i < cli::PaddedLine::padding; ++i) {
                past_end += pick(past_end_bytes);
            }
            const test_support::PaddedText padded(line, past_end);
            plain_lines += read_by_words_as_the_long_way(padded, checked) ? 1 : 0;
        }
    }
    EXPECT_GT(plain_lines, 10'000) << "the shortcut must be taken often enough to be tested";
}

// The shapes of line that users feed in bulk are read a word at a time, not the long way: each
// gives the long way's request.
TEST(ReadPaddedRequest, ReadsTheCommonShapesAWordAtATime)
{
    constexpr std::string_view lines[] = {
        "1\t7\t255\t128\t0",                              // whole numbers
        "RGB HSV 255 128 0",                              // blanks
        "7\t4\t270.57\t43.18\t28.90",                     // two decimals
        "5\t7\t43.925\t-116.362\t-83.221",                // three
        "6\t6\t40.2701\t-40.9612\t-84.0255",              // four
        "3\t5\t51.880110\t55.225206\t79.761936",          // six
        "1\t6\t1.6359e+02\t2.5296E+02\t3.4762e01",        // exponents
        "5, 2, 88.856, 27.426, -126.915",                 // comma and blank
        "L*a*b*,L*u*v*,50,-20,20",                        // commas
        "Lab\tHSV\t43.9252\t116.3627\t-83.2219",          // names
        "LCh(ab) LChuv 50 100.5 359.99",                  // the polar forms
        "  xyz   yxy   1.5e1   .5   5.  ",                // blanks around
        "4 1 0.0001234567890123 12.34567812345678 1e-3",  // runs of eight
    };
    for (const std::string_view line : lines) {
        SCOPED_TRACE(testing::PrintToString(std::string(line)));
        EXPECT_TRUE(read_by_words_as_the_long_way(test_support::PaddedText(line), true));
    }
}

// A line that ends where its allocation's padding ends: every cut of these lines, each in an
// allocation of exactly its length and the padding, so that a read one byte further is out of
// bounds (AddressSanitizer reports it in the sanitizer build). Each cut is read as the long way
// reads it.
TEST(ReadPaddedRequest, ReadsNoFurtherThanThePadding)
{
    constexpr std::string_view lines[] = {
        "L*a*b*\tL*u*v*\t-127.25\t100\t99.5",
        "RGB,CMY,255,255,255",
        "7 1 360 100 100",
        "HSV\tRGB\t1234567\t-.5\t5.",
        "Lab Lab 50 -20 +20 extra",
        "xyz yxy 1e2 1.5E-3 12345678",
    };
    int read_by_words = 0;
    for (const std::string_view whole : lines) {
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            const std::string_view line = whole.substr(0, length);
            SCOPED_TRACE(testing::PrintToString(std::string(line)));
            read_by_words +=
                read_by_words_as_the_long_way(test_support::PaddedText(line), false) ? 1 : 0;
        }
    }
    EXPECT_GT(read_by_words, 4);
}

// A difference's line read a word at a time gives what the long way gives (split_fields, then
// read_difference), its values bit for bit; returns whether the words gave one.
bool read_difference_by_words_as_the_long_way(const test_support::PaddedText& padded, bool checked)
{
    cli::DifferenceRequest by_words{};
    if (!cli::read_padded_difference(padded.line(), checked, by_words)) {
        return false;
    }
    const auto long_way = cli::read_difference(cli::split_fields(padded.line()), checked);
    const auto* request = std::get_if<cli::DifferenceRequest>(&long_way);
    if (request == nullptr) {
        ADD_FAILURE() << "read by words, refused the long way: "
                      << cli::describe(std::get<cli::Rejection>(long_way));
        return true;
    }
    for (const auto& [words, fields] : {std::pair{by_words.reference, request->reference},
                                        std::pair{by_words.sample, request->sample}}) {
        EXPECT_EQ(words.source, fields.source);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(words.values[i]),
                      std::bit_cast<std::uint64_t>(fields.values[i]));
        }
    }
    return true;
}

// Random difference lines of every kind of colour, separator and value, in and out of range,
// and some that are no difference at all: whatever the words read, the long way reads the same.
TEST(ReadPaddedDifference, AgreesWithTheLongWay)
{
    constexpr std::string_view names[] = {"Lab", "L*a*b*", "lab", "5",   "RGB",     "LCh",
                                          "Luv", "xyz",    "HSV", "Yxy", "LCh(uv)", "cmy"};
    constexpr std::string_view hex_names[] = {"HEX", "hex", "Hex", "HEx"};
    constexpr std::string_view hexes[] = {"#ff8000", "ff8000",  "#F80", "f80",     "#abcdef",
                                          "#ff800",  "#gg0000", "#",    "ff80001", "#ff8000ff"};
    constexpr std::string_view numbers[] = {"0",    "50",     "-20.5", "127",     "-128",  "100",
                                            "1e2",  "-0",     ".5",    "5.",      "128",   "abc",
                                            "1.25", "99.999", "-.001", "25.0000", "1e999", ""};
    constexpr std::string_view separators[] = {"\t", " ", ",", ", ", " ,", "  ", ",,", "\t\t", ""};
    std::mt19937_64 rng(78);
    const auto pick = [&rng](const auto& from) { return from[rng() % std::size(from)]; };
    const auto separator = [&] { return rng() % 4 == 0 ? pick(separators) : " "; };
    const auto colour = [&](std::string& line) {
        if (rng() % 4 == 0) {
            line += pick(hex_names);
            line += separator();
            line += pick(hexes);
            return;
        }
        line += pick(names);
        const std::size_t values = rng() % 16 == 0 ? rng() % 5 : 3;
        for (std::size_t i = 0; i < values; ++i) {
            line += separator();
            line += pick(numbers);
        }
    };
    int by_words = 0;
    for (int n = 0; n < 100'000; ++n) {
        std::string line = rng() % 8 == 0 ? std::string(pick(separators)) : std::string();
        colour(line);
        line += separator();
        colour(line);
        if (rng() % 8 == 0) {
            line += pick(separators);
        }
        for (const bool checked : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << testing::PrintToString(line) << " checked " << checked);
            const test_support::PaddedText padded(line, "0123456");
            by_words += read_difference_by_words_as_the_long_way(padded, checked) ? 1 : 0;
        }
    }
    EXPECT_GT(by_words, 10'000) << "the shortcut must be taken often enough to be tested";

    // The common shapes are read by words.
    for (const std::string_view line :
         {"Lab 50.0000 2.6772 -79.7751 Lab 50.0000 0.0000 -82.7485", "HEX #ff8000 HEX 66cc66",
          "RGB\t12.5\t200\t3\tlch(ab)\t50\t20\t300", "hex #F80, 5, 50, -20, 20"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(line)));
        EXPECT_TRUE(read_difference_by_words_as_the_long_way(test_support::PaddedText(line), true));
    }
}

}  // namespace
}  // namespace tintora
