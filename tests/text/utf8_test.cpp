/*
 * Checks text::is_valid_utf8 against a table of byte strings, each marked well-formed or not.
 * Accepted rows cover one- to four-byte sequences up to U+10FFFF. Rejected rows cover overlong
 * forms, surrogates, values above U+10FFFF, impossible bytes, and sequences that are cut short or
 * broken. One test walks the table and names each failing case.
 */
#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace tintora {
namespace {

using namespace std::string_view_literals;

struct Utf8Case {
    // The sv literal keeps its full length, so an embedded NUL such as "a\0b" stays part of the
    // input.
    std::string_view bytes;
    // The result is_valid_utf8 must return for these bytes.
    bool valid;
    const char* what;
};

using namespace std::string_view_literals;

// clang-format off
constexpr Utf8Case utf8_cases[] = {
    {""sv,                     true,  "empty"},
    {"MIT License\n"sv,        true,  "ASCII"},
    {"\xEF\xBB\xBFtext"sv,     true,  "byte-order mark"},
    {"\xC3\xA9"sv,             true,  "U+00E9, two bytes"},
    {"\xE2\x82\xAC"sv,         true,  "U+20AC, three bytes"},
    {"\xED\x9F\xBF"sv,         true,  "U+D7FF, just below the surrogates"},
    {"\xF0\x9D\x84\x9E"sv,     true,  "U+1D11E, four bytes"},
    {"\xF4\x8F\xBF\xBF"sv,     true,  "U+10FFFF, the last code point"},
    {"a\0b"sv,                 true,  "U+0000 is a character"},
    {"\x80"sv,                 false, "a continuation byte alone"},
    {"\xC0\xAF"sv,             false, "overlong '/' in two bytes"},
    {"\xC1\xBF"sv,             false, "overlong in two bytes"},
    {"\xE0\x80\xAF"sv,         false, "overlong '/' in three bytes"},
    {"\xF0\x8F\xBF\xBF"sv,     false, "overlong in four bytes"},
    {"\xED\xA0\x80"sv,         false, "U+D800, a surrogate"},
    {"\xF4\x90\x80\x80"sv,     false, "above U+10FFFF"},
    {"\xF5\x80\x80\x80"sv,     false, "lead byte F5"},
    {"\xFF"sv,                 false, "byte FF"},
    {"\xE2\x82"sv,             false, "cut short at the end"},
    {"\xE2\x28\xA1"sv,         false, "second byte no continuation"},
    {"\xF0\x9D\x84\x41"sv,     false, "fourth byte no continuation"},
    {"\xC3"sv,                 false, "lead byte at the end"},
};
// clang-format on

TEST(Utf8, AcceptsOnlyWellFormedSequences)
{
    for (const Utf8Case& c : utf8_cases) {
        // Tags any failure in this iteration with the case's description, since every row runs
        // through the same assertion.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text::is_valid_utf8(c.bytes), c.valid);
    }
}

}  // namespace
}  // namespace tintora
