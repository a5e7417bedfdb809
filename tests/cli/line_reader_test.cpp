#include "cli/batch/line_reader.hpp"

#include "cli/batch/byte_stream.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {
namespace {

// A line as the tests write it down: its text, or "<too long>".
std::vector<std::string> read_all(std::string_view input, std::size_t max_length,
                                  std::size_t buffer_size, std::size_t piece)
{
    cli::MemorySource source(input, piece);
    cli::LineReader reader(source, max_length, buffer_size);
    std::vector<std::string> lines;
    cli::Line line;
    std::uint64_t expected_number = 1;
    while (reader.next(line)) {
        EXPECT_EQ(line.number, expected_number++) << "lines are numbered one by one";
        lines.push_back(line.too_long ? "<too long>" : std::string(line.text));
    }
    return lines;
}

struct ReaderCase {
    std::string_view input;
    std::vector<std::string> lines;  // read with a maximum of 4 bytes a line
};

const ReaderCase reader_cases[] = {
    {"", {}},      // no input, no line
    {"\n", {""}},  // one empty line
    {"ab\ncd\n", {"ab", "cd"}},
    {"ab\ncd", {"ab", "cd"}},        // the last line needs no line break
    {"ab\r\ncd\r\n", {"ab", "cd"}},  // CR LF line breaks
    {"a\rb\n", {"a\rb"}},            // a CR inside stays in the line
    {"\r\n\r\n", {"", ""}},
    {std::string_view("a\0b\n\0", 5), {std::string("a\0b", 3), std::string("\0", 1)}},
    {"abcd\nabcd\r\n", {"abcd", "abcd"}},  // the maximum itself, CR not counted
    {"abcde\nx\n", {"<too long>", "x"}},   // one byte over: reported, then go on
    {"abcde\r\nx\n", {"<too long>", "x"}},
    {"abcdefghijklmnopqrstuvwxyz\nx\ny", {"<too long>", "x", "y"}},
    {"x\nabcdefghijklmnopqrstuvwxyz", {"x", "<too long>"}},  // over-long at the end
    {"abcdefgh\nabcdefgh\n\n", {"<too long>", "<too long>", ""}},
};

// Every case with the smallest buffer (the maximum and "\r\n"), a middling one and a large one,
// and with the input arriving whole or a byte, two bytes or three bytes at a time: a line break
// may fall on any boundary between two reads.
TEST(LineReader, SplitsLinesWhateverTheReads)
{
    for (const ReaderCase& c : reader_cases) {
        for (const std::size_t buffer : {6u, 9u, 4096u}) {
            for (const std::size_t piece : {0u, 1u, 2u, 3u}) {
                SCOPED_TRACE(testing::Message() << testing::PrintToString(std::string(c.input))
                                                << " buffer " << buffer << " piece " << piece);
                EXPECT_EQ(read_all(c.input, 4, buffer, piece), c.lines);
            }
        }
    }
}

// A byte-order mark at the start of the input is not counted in the first line's length: the
// line is handed out with it, for the batch to skip, when what follows it fits the maximum. Any
// other mark, or part of one, counts as the bytes it is.
TEST(LineReader, AByteOrderMarkIsNotCounted)
{
    const std::string mark = "\xEF\xBB\xBF";
    struct MarkCase {
        std::string input;
        std::vector<std::string> lines;  // read with a maximum of 4 bytes a line
    };
    const MarkCase cases[] = {
        {mark + "abcd\n", {mark + "abcd"}},
        {mark + "abcd\r\nx", {mark + "abcd", "x"}},
        {mark + "abcd", {mark + "abcd"}},
        {mark + "\n" + mark + "ab\n", {mark, "<too long>"}},
        {mark + "abcde\nx\n", {"<too long>", "x"}},
        {mark + "abcdefghijklmnop\nx", {"<too long>", "x"}},
        {"x\n" + mark + "ab\n", {"x", "<too long>"}},   // not at the input's start
        {mark + mark + "ab\n", {"<too long>"}},         // a second mark counts
        {mark.substr(0, 2) + "abc\n", {"<too long>"}},  // two bytes of a mark: 5 bytes
    };
    for (const MarkCase& c : cases) {
        for (const std::size_t buffer : {6u, 9u, 4096u}) {
            for (const std::size_t piece : {0u, 1u, 2u, 3u}) {
                SCOPED_TRACE(testing::Message() << testing::PrintToString(c.input) << " buffer "
                                                << buffer << " piece " << piece);
                EXPECT_EQ(read_all(c.input, 4, buffer, piece), c.lines);
            }
        }
    }
}

// A line of ten million bytes goes through the default reader without the reader holding it:
// the reader's buffer is the only memory, and the lines around it come out as they are.
TEST(LineReader, HugeLineIsReportedAndSkipped)
{
    std::string input = "RGB CMY 1 1 1\n";
    input.append(10'000'000, '7');
    input += "\nlast";
    cli::MemorySource source(input);
    cli::LineReader reader(source);
    cli::Line line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.text, "RGB CMY 1 1 1");
    ASSERT_TRUE(reader.next(line));
    EXPECT_TRUE(line.too_long);
    EXPECT_EQ(line.number, 2u);
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.text, "last");
    EXPECT_EQ(line.number, 3u);
    EXPECT_FALSE(reader.next(line));
}

TEST(LineReader, DefaultMaximumIs4096Bytes)
{
    const std::string longest(cli::LineReader::default_max_length, 'x');
    const std::string input = longest + "\n" + longest + "x\n";
    EXPECT_EQ(read_all(input, cli::LineReader::default_max_length,
                       cli::LineReader::default_buffer_size, 1000),
              (std::vector<std::string>{longest, "<too long>"}));
}

}  // namespace
}  // namespace tintora
