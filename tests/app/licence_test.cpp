#include "app/licence.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

struct Utf8Case {
    std::string_view bytes;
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

TEST(Licence, ChecksUtf8)
{
    for (const Utf8Case& c : utf8_cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::is_valid_utf8(c.bytes), c.valid);
    }
}

struct LineEndCase {
    std::string_view text;
    std::string_view unified;
};

// clang-format off
constexpr LineEndCase line_end_cases[] = {
    {"a\r\nb\r\n",  "a\nb\n"},    // Windows
    {"a\rb\r",      "a\nb\n"},    // classic Mac OS
    {"a\nb\n",      "a\nb\n"},    // already plain
    {"a\n\rb",      "a\n\nb"},    // LF then CR: two line ends
    {"\r\r\n",      "\n\n"},      // CR, then CR LF
    {"\r",          "\n"},
    {"",            ""},
};
// clang-format on

TEST(Licence, UnifiesLineEnds)
{
    for (const LineEndCase& c : line_end_cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(app::unify_line_ends(c.text), c.unified);
    }
}

// A licence file in a folder of its own.
class LicenceFile : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::path(testing::TempDir()) /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "LICENSE.txt";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void write(std::string_view bytes) const
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(LicenceFile, ReadsTheWholeTextWithPlainLineEndsAndTheByteOrderMark)
{
    std::string big(200000, 'x');  // longer than one read
    big += "\r\nend";
    write("\xEF\xBB\xBFTintora\r\n\r\nCopyright\rline\n" + big);
    const app::LicenceText licence = app::read_licence(file);
    ASSERT_TRUE(licence.ok()) << licence.problem;
    EXPECT_EQ(licence.text, "\xEF\xBB\xBFTintora\n\nCopyright\nline\n" + std::string(200000, 'x') +
                                "\nend");
}

TEST_F(LicenceFile, NamesWhatWentWrong)
{
    struct Failure {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* problem;
    };
    const Failure failures[] = {
        {"missing", [](const std::filesystem::path&) {}, "No such file or directory"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "Is a directory"},
        {"invalid UTF-8",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << "ok \xC0\xAF"; },
         "is not valid UTF-8"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        std::filesystem::remove_all(file);
        f.make(file);
        const app::LicenceText licence = app::read_licence(file);
        EXPECT_FALSE(licence.ok());
        EXPECT_NE(licence.problem.find(f.problem), std::string::npos) << licence.problem;
        EXPECT_NE(licence.problem.find(file.string()), std::string::npos) << "names the file";
        EXPECT_TRUE(licence.text.empty());
    }
}

TEST(Licence, LiesBesideTheRunningExecutable)
{
    // The build puts LICENSE.txt beside every executable, this test's included.
    const std::filesystem::path path = app::licence_path();
    EXPECT_EQ(path.filename(), "LICENSE.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_TRUE(path.is_absolute());
}

}  // namespace
