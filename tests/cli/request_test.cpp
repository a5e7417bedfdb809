#include "cli/request.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
    {"RGB   CMY\t\t1 \t 2    3", 5, {"RGB", "CMY", "1", "2", "3"}},  // runs of blanks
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
    {"RGB 8 1 2 3",                true, false, {}, Kind::unknown_system, 1,
     "unknown target system: \"8\""},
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
            ASSERT_NE(request, nullptr) << cli::describe(std::get<cli::Rejection>(read), fields);
            EXPECT_EQ(request->source, c.request.source);
            EXPECT_EQ(request->target, c.request.target);
            EXPECT_EQ(request->values, c.request.values);
        } else {
            const auto* rejection = std::get_if<cli::Rejection>(&read);
            ASSERT_NE(rejection, nullptr);
            EXPECT_EQ(rejection->kind, c.kind);
            EXPECT_EQ(rejection->field, c.field);
            EXPECT_EQ(cli::describe(*rejection, fields), c.message);
        }
    }
}

}  // namespace
