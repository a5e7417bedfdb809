#include "cli/requests/hex_request.hpp"
#include "cli/requests/request.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

namespace tintora {
namespace {

using Kind = cli::Rejection::Kind;

struct HexLineCase {
    std::string_view line;
    // Accepted: an RGB request with these values; refused: this message.
    bool accepted;
    int target;
    conversion::Triple values;
    std::string_view message;
};

// A batch line or a one-colour command line, as read_request sees it. The hex source is an
// RGB request with the byte values; every fault is named, and a line that does not start with
// the hex source keeps the message it always had.
// clang-format off
const HexLineCase hex_line_cases[] = {
    {"HEX Lab #ff8000",        true,  5, {255, 128, 0},   ""},
    {"hex luv 66cc66",         true,  6, {102, 204, 102}, ""},
    {"Hex rgb #F80",           true,  1, {255, 136, 0},   ""},
    {"hEx 7 abc",              true,  7, {170, 187, 204}, ""},
    {"hex,CMY,#000000",        true,  2, {0, 0, 0},       ""},
    {"\thex  xyz  FFFFFF  ",   true,  3, {255, 255, 255}, ""},
    {"HEX RGB #ff80",          false, 0, {}, "hex colour has 4 digits, not 3 or 6: \"#ff80\""},
    {"HEX RGB #ff8000ff",      false, 0, {}, "hex colour has 8 digits, not 3 or 6: \"#ff8000ff\""},
    {"HEX RGB #",              false, 0, {}, "hex colour has 0 digits, not 3 or 6: \"#\""},
    {"HEX RGB #gg0000",        false, 0, {},
     "hex colour has a character that is not a hex digit: \"#gg0000\""},
    {"HEX RGB 0xff8000",       false, 0, {},
     "hex colour has a character that is not a hex digit: \"0xff8000\""},
    {"HEX RGB #ff800\xff",     false, 0, {},
     "hex colour has a character that is not a hex digit: \"#ff800\\xff\""},
    {"hex,rgb,",               false, 0, {}, "hex colour is empty: \"\""},
    {"hex rgb #ff8000 00",     false, 0, {}, "a second value after the hex colour: \"00\""},
    {"hex rgb ff 80 00",       false, 0, {}, "a second value after the hex colour: \"80\""},
    {"hex luv",                false, 0, {}, "expected 3 fields (HEX TARGET #RRGGBB), found 2"},
    {"HEX",                    false, 0, {}, "expected 3 fields (HEX TARGET #RRGGBB), found 1"},
    {"hex HEX fff",            false, 0, {}, "unknown target system: \"HEX\""},  // a source only
    {"hex 0 fff",              false, 0, {}, "unknown target system: \"0\""},
    // Not the hex source: the messages of the five-field request, as before.
    {"hexa rgb fff",           false, 0, {}, "expected 5 fields (SOURCE TARGET V1 V2 V3), found 3"},
    {"RGB luv 66cc66",         false, 0, {}, "expected 5 fields (SOURCE TARGET V1 V2 V3), found 3"},
    {"HEXA RGB 1 2 3",         false, 0, {}, "unknown source system: \"HEXA\""},
};
// clang-format on

TEST(HexRequest, AcceptsOrNamesTheFault)
{
    for (const HexLineCase& c : hex_line_cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        const cli::Fields fields = cli::split_fields(c.line);
        for (const bool checked : {true, false}) {
            const auto read = cli::read_request(fields, checked);
            if (c.accepted) {
                const auto* request = std::get_if<cli::Request>(&read);
                ASSERT_NE(request, nullptr) << cli::describe(std::get<cli::Rejection>(read));
                EXPECT_EQ(request->source, 1);  // RGB
                EXPECT_EQ(request->target, c.target);
                EXPECT_EQ(request->values, c.values);
            } else {
                const auto* rejection = std::get_if<cli::Rejection>(&read);
                ASSERT_NE(rejection, nullptr);
                EXPECT_EQ(cli::describe(*rejection), c.message);
            }
        }
    }
}

TEST(HexRequest, NamesTheSourceInAnyLetterCaseOnly)
{
    for (const std::string_view text : {"HEX", "hex", "Hex", "hEX"}) {
        EXPECT_TRUE(cli::names_hex_source(text)) << text;
    }
    for (const std::string_view text : {"", "he", "hexa", " hex", "HEX ", "#", "8", "h3x"}) {
        EXPECT_FALSE(cli::names_hex_source(text)) << text;
    }
}

}  // namespace
}  // namespace tintora
