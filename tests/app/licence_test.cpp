/*
 * Tests app::unify_line_ends on a table of line-end mixes, app::read_licence on files written into
 * a temporary folder of each test's own, and app::licence_path against the file the build places
 * beside the test executable. The read tests check both the converted text and, for files that
 * can't be read, that the problem names both the cause and the file while the text stays empty.
 */
#include "app/licence.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tintora {
namespace {

// One row: the input text and the text expected once every CR LF and every lone CR has become LF.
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
    // SCOPED_TRACE prints the input with its escapes, so a failing row can be told from the
    // others.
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
        // Each test gets a folder named after itself, removed first so that anything left by an
        // earlier run is gone.
        folder = std::filesystem::path(testing::TempDir()) /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "LICENSE.txt";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Binary mode, so "\r\n" reaches the file as written and is not translated on any platform.
    void write(std::string_view bytes) const { std::ofstream(file, std::ios::binary) << bytes; }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(LicenceFile, ReadsTheWholeTextWithPlainLineEndsAndTheByteOrderMark)
{
    std::string big(200000, 'x');  // longer than one read
    big += "\r\nend";
    // The byte order mark must be kept; "\r\n\r\n" becomes two LFs and the lone "\r" one LF. The
    // CR LF after the 200000 x's tests a line end that lies beyond the first read.
    write("\xEF\xBB\xBFTintora\r\n\r\nCopyright\rline\n" + big);
    const app::LicenceText licence = app::read_licence(file);
    ASSERT_TRUE(licence.ok()) << licence.problem;
    EXPECT_EQ(licence.text,
              "\xEF\xBB\xBFTintora\n\nCopyright\nline\n" + std::string(200000, 'x') + "\nend");
}

TEST_F(LicenceFile, NamesWhatWentWrong)
{
    struct Failure {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* problem;
    };
    // Each row leaves the path in a different state: absent, a directory, or a file whose bytes
    // are not valid UTF-8; each time the problem must contain the given text.
    const Failure failures[] = {
        {"missing", [](const std::filesystem::path&) {}, "No such file or directory"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "Is a directory"},
        {"invalid UTF-8",
         [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::binary) << "ok \xC0\xAF";
         },
         "is not valid UTF-8"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        // Clears what the previous row made, the directory included, before the next row builds
        // its own case.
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
    // Only the file name is fixed; the folder is wherever the running executable lies, which is
    // why the path must also be absolute.
    EXPECT_EQ(path.filename(), "LICENSE.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_TRUE(path.is_absolute());
}

}  // namespace
}  // namespace tintora
