#include "cli/batch/batch.hpp"

#include "cli/batch/byte_stream.hpp"
#include "conversion/systems.hpp"
#include "tests/support/worked_examples.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {
namespace {

struct BatchRun {
    std::string out;
    std::string err;
    cli::BatchSummary summary;
};

BatchRun run(std::string_view input, cli::BatchOptions options = {}, std::size_t piece = 0)
{
    cli::MemorySource source(input, piece);
    cli::StringSink out_sink;
    cli::StringSink err_sink;
    cli::OutputBuffer out(out_sink);
    cli::OutputBuffer err(err_sink);
    const cli::BatchSummary summary = cli::run_batch(source, out, err, options);
    return {out_sink.text(), err_sink.text(), summary};
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos;
         start = end + 1) {
        parts.emplace_back(text.substr(start, end - start));
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// The rows after the header, each split into its fourteen columns.
std::vector<std::vector<std::string>> rows_of(const std::string& out)
{
    std::vector<std::vector<std::string>> rows;
    EXPECT_TRUE(out.starts_with(cli::batch_header));
    EXPECT_TRUE(out.ends_with('\n'));
    for (const std::string& line : split(out.substr(cli::batch_header.size()), '\n')) {
        if (!line.empty()) {
            rows.push_back(split(line, '\t'));
            EXPECT_EQ(rows.back().size(), 14u) << line;
        }
    }
    return rows;
}

enum Column { source, target, v1, v2, v3, K2, L2, M2, u, v, hex, dw, purity, fitted };

std::string joined(const std::vector<std::string>& row, Column first, Column last)
{
    std::string text;
    for (int i = first; i <= last; ++i) {
        text += (i == first ? "" : " ") + row[static_cast<std::size_t>(i)];
    }
    return text;
}

// The conversion cycle's worked examples as batch lines: the tool shows exactly what the result
// window shows.
TEST(Batch, ShowsWhatTheResultWindowShows)
{
    using Examples = std::span<const test_support::WorkedExample>;
    for (const bool checked : {true, false}) {
        for (const test_support::WorkedExample& c :
             checked ? Examples(test_support::worked_examples)
                     : Examples(test_support::unchecked_examples)) {
            const std::string line = std::string(conversion::system_row(c.source).name) + " " +
                                     std::string(conversion::system_row(c.target).name) + " " +
                                     std::string(c.typed);
            SCOPED_TRACE(line);
            const BatchRun r = run(line, {.checked = checked});
            EXPECT_EQ(r.err, "");
            const auto rows = rows_of(r.out);
            ASSERT_EQ(rows.size(), 1u);
            const std::vector<std::string>& row = rows[0];
            EXPECT_EQ(row[source], conversion::system_row(c.source).name);
            EXPECT_EQ(row[target], conversion::system_row(c.target).name);
            EXPECT_EQ(joined(row, v1, v3), c.shown_source);
            EXPECT_EQ(joined(row, K2, M2), c.shown_target);
            EXPECT_EQ(c.shown_uv.empty() ? row[u] + row[v] : joined(row, u, v), c.shown_uv);
            EXPECT_EQ(row[hex], c.sample_color);
            EXPECT_EQ(row[fitted], c.fitted ? "1" : "0");
        }
    }
}

// Greys and black have no dominant wavelength and no purity; a colour has both, and an
// imaginary colour beyond the spectral locus (XYZ 0 100 0, chromaticity 0, 1) a purity above 1.
TEST(Batch, WavelengthAndPurity)
{
    const auto rows = rows_of(run("RGB CMY 1 1 1\n"
                                  "RGB RGB 0 0 0\n"
                                  "RGB RGB 255 0 0\n"
                                  "RGB RGB 255 0 255\n"
                                  "XYZ XYZ 0 100 0\n")
                                  .out);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i][dw], "nan");
        EXPECT_EQ(rows[i][purity], "nan");
    }
    // The sRGB red primary: about 611 nm, a saturated colour well inside the locus.
    EXPECT_NEAR(std::stod(rows[2][dw]), 611.3, 1.0);
    EXPECT_GT(std::stod(rows[2][purity]), 0.8);
    EXPECT_LT(std::stod(rows[2][purity]), 1.0);
    // Magenta is a purple: its complementary wavelength, a green, given negative.
    EXPECT_LT(std::stod(rows[3][dw]), -490.0);
    EXPECT_GT(std::stod(rows[3][dw]), -570.0);
    EXPECT_GT(std::stod(rows[4][purity]), 1.0);
    for (std::size_t i = 2; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][dw].find('.'), rows[i][dw].size() - 2) << "one decimal: " << rows[i][dw];
        EXPECT_EQ(rows[i][purity].find('.'), rows[i][purity].size() - 5) << rows[i][purity];
    }
}

// A file as users write it: a byte-order mark, comments, blank lines, CR LF line breaks, every
// separator, and bad lines among good ones. Each good line gives a row, in order; each bad one
// a diagnostic with its line number; none stops the rest.
TEST(Batch, MixedGoodAndBadLines)
{
    const std::string input =
        "\xEF\xBB\xBF# colours from the lab\r\n"  // 1
        "RGB CMY 1 1 1\r\n"                       // 2
        "\r\n"                                    // 3
        "HSL RGB 1 2 3\n"                         // 4
        "Lab, RGB, 100, 0, 0\n"                   // 5
        "RGB CMY 1 2\n"                           // 6
        "  # indented comment\n"                  // 7
        "RGB\tYxy\t0\t0\t0\n"                     // 8
        "RGB CMY 1 x 3\n"                         // 9
        "RGB CMY 300 0 0\n"                       // 10
        "XYZ,Yxy,0,100,0\n"                       // 11
        + std::string(5000, 'x') +
        "\n"                          // 12
        "RGB 1 2 3 4 5 6\n"           // 13
        "Luv Luv 100 0 0\n"           // 14
        "\xEF\xBB\xBFRGB CMY 1 1 1";  // 15: a mark only the first line may have; no line break
    const BatchRun r = run(input);
    const auto rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::vector<std::string>> expected = {
        {"RGB", "CMY", "#010101"}, {"L*a*b*", "RGB", "#fffefe"},    {"RGB", "Yxy", "#000000"},
        {"XYZ", "Yxy", "#00ffcf"}, {"L*u*v*", "L*u*v*", "#fefeff"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{rows[i][source], rows[i][target], rows[i][hex]}),
                  expected[i]);
    }
    EXPECT_EQ(r.err, "tintora-convert: line 4: unknown source system: \"HSL\"\n"
                     "tintora-convert: line 6: expected 5 fields (SOURCE TARGET V1 V2 V3), "
                     "found 4\n"
                     "tintora-convert: line 9: value 2 (G) is not a number: \"x\"\n"
                     "tintora-convert: line 10: value 1 (R) is outside 0 ~ 255: \"300\"\n"
                     "tintora-convert: line 12: longer than 4096 bytes\n"
                     "tintora-convert: line 13: expected 5 fields (SOURCE TARGET V1 V2 V3), "
                     "found 7\n"
                     "tintora-convert: line 15: unknown source system: \"\\u{FEFF}RGB\"\n");
    EXPECT_EQ(r.summary.converted, 5u);
    EXPECT_EQ(r.summary.rejected, 7u);
    EXPECT_FALSE(r.summary.input_failed);
    EXPECT_FALSE(r.summary.output_failed);
}

// A hex colour converts and shows exactly as the RGB request with its byte values: the same
// row, byte for byte, for every target.
TEST(Batch, HexRowsAreTheRgbRowsForEveryTarget)
{
    struct Spelling {
        std::string_view hex;
        std::string_view rgb;
    };
    constexpr Spelling spellings[] = {
        {"#ff8000", "255 128 0"},   {"66cc66", "102 204 102"},  {"#F0F", "255 0 255"},
        {"000", "0 0 0"},           {"#FFFFFF", "255 255 255"}, {"#0c00fE", "12 0 254"},
        {"#808080", "128 128 128"}, {"#00ffcf", "0 255 207"},
    };
    std::string hex_lines;
    std::string rgb_lines;
    for (const conversion::ColourSystem& target : conversion::colour_systems) {
        for (const Spelling& s : spellings) {
            hex_lines += "hex " + std::string(target.name) + " " + std::string(s.hex) + "\n";
            rgb_lines += "RGB " + std::string(target.name) + " " + std::string(s.rgb) + "\n";
        }
    }
    const BatchRun hex_run = run(hex_lines);
    const BatchRun rgb_run = run(rgb_lines);
    EXPECT_EQ(hex_run.err, "");
    EXPECT_EQ(hex_run.summary.converted, std::size(spellings) * conversion::colour_systems.size());
    EXPECT_EQ(hex_run.out, rgb_run.out);
    const auto rows = rows_of(hex_run.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ((std::vector<std::string>{rows[0][source], rows[0][v1], rows[0][v2], rows[0][v3]}),
              (std::vector<std::string>{"RGB", "255.00", "128.00", "0.00"}));
}

// A bad hex colour is a bad line like any other: reported with its number, and the batch goes
// on.
TEST(Batch, BadHexColoursAreReportedAndSkipped)
{
    const BatchRun r = run("hex luv 66cc66\n"
                           "HEX Lab #ff80\n"
                           "hex rgb #gg0000\n"
                           "hex rgb #ff8000ff\n"
                           "hex,rgb,\n"
                           "hex rgb #ff8000 00\n"
                           "RGB CMY 1 1 1\n");
    const auto rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][hex], "#66cc66");
    EXPECT_EQ(rows[1][hex], "#010101");
    EXPECT_EQ(r.err, "tintora-convert: line 2: hex colour has 4 digits, not 3 or 6: \"#ff80\"\n"
                     "tintora-convert: line 3: hex colour has a character that is not a hex digit: "
                     "\"#gg0000\"\n"
                     "tintora-convert: line 4: hex colour has 8 digits, not 3 or 6: \"#ff8000ff\"\n"
                     "tintora-convert: line 5: hex colour is empty: \"\"\n"
                     "tintora-convert: line 6: a second value after the hex colour: \"00\"\n");
    EXPECT_EQ(r.summary.converted, 2u);
    EXPECT_EQ(r.summary.rejected, 5u);
}

TEST(Batch, EmptyInputGivesTheHeaderAlone)
{
    for (const std::string_view input : {"", "\n\n", "# nothing\n"}) {
        const BatchRun r = run(input);
        EXPECT_EQ(r.out, cli::batch_header);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.summary.converted + r.summary.rejected, 0u);
    }
}

TEST(Batch, UncheckedSkipsTheRangeTestOnly)
{
    const std::string input = "XYZ Yxy 95.047 100 108.883\nRGB RGB 1 nan 1\n";
    const BatchRun checked = run(input);
    EXPECT_EQ(rows_of(checked.out).size(), 0u);
    EXPECT_EQ(checked.summary.rejected, 2u);

    const BatchRun unchecked = run(input, {.checked = false});
    const auto rows = rows_of(unchecked.out);
    ASSERT_EQ(rows.size(), 1u);
    // The D65 white typed as XYZ: its chromaticity 0.3127, 0.3290 (IEC 61966-2-1).
    EXPECT_EQ((std::vector<std::string>{rows[0][K2], rows[0][L2], rows[0][M2]}),
              (std::vector<std::string>{"100.00", "31.27", "32.90"}));
    EXPECT_EQ(unchecked.err, "tintora-convert: line 2: value 2 (G) is not a number: \"nan\"\n");
}

// Values far outside every range still give a row, in the display's words for them.
TEST(Batch, UncheckedExtremesStillGiveRows)
{
    const BatchRun r = run("RGB RGB 1e999 -1e999 1e308\n"
                           "HSV RGB 1e999 100 100\n"
                           "Luv XYZ 0 100 100\n"
                           "Yxy XYZ 50 30 0\n"
                           "XYZ Lab -5 -5 -5\n",
                           {.checked = false});
    const auto rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][K2], "inf");
    EXPECT_EQ(rows[0][L2], "-inf");
    EXPECT_EQ(rows[0][v3].size(), 309u + 3u);  // 1e308 with all its digits and ".00"
    EXPECT_EQ(r.err, "");
}

// Everything written so far reaches the sink before the reader waits for more input, so a user
// typing at a terminal sees each result at once, whatever the number of threads.
TEST(Batch, FlushesBeforeEveryReadThatWaits)
{
    // Hands out one line a read, as a user types them, and notes how many lines the sink held
    // at each read.
    class LineByLine final : public cli::ByteSource {
    public:
        explicit LineByLine(const cli::StringSink& out) : m_out(out) {}
        [[nodiscard]] bool ready() const override { return false; }  // each line waits
        std::size_t read(char* buffer, std::size_t) override
        {
            const std::string& text = m_out.text();
            lines_written.push_back(
                static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
            constexpr std::string_view lines[] = {"RGB CMY 1 1 1\n", "bad\n", "RGB CMY 2 2 2\n"};
            if (m_next == std::size(lines)) {
                return 0;
            }
            const std::string_view line = lines[m_next++];
            line.copy(buffer, line.size());
            return line.size();
        }
        std::vector<std::size_t> lines_written;

    private:
        const cli::StringSink& m_out;
        std::size_t m_next = 0;
    };
    for (const unsigned jobs : {1U, 2U}) {
        SCOPED_TRACE(testing::Message() << jobs << " threads");
        cli::StringSink out_sink;
        cli::StringSink err_sink;
        cli::OutputBuffer out(out_sink);
        cli::OutputBuffer err(err_sink);
        LineByLine source(out_sink);
        cli::run_batch(source, out, err, {.jobs = jobs});
        // Header; header and first row; the bad line's diagnostic but no row; the second row.
        EXPECT_EQ(source.lines_written, (std::vector<std::size_t>{1, 2, 2, 3}));
        EXPECT_EQ(err_sink.text(),
                  "tintora-convert: line 2: expected 5 fields (SOURCE TARGET V1 V2 V3), found 1\n");
    }
}

TEST(Batch, OutputFailureStopsAndIsReported)
{
    std::string input;
    for (int i = 0; i < 20000; ++i) {
        input += "RGB CMY 1 1 1\n";
    }
    cli::MemorySource source(input);
    cli::StringSink out_sink(100'000);  // fills up after a few thousand rows
    cli::StringSink err_sink;
    cli::OutputBuffer out(out_sink);
    cli::OutputBuffer err(err_sink);
    const cli::BatchSummary summary = cli::run_batch(source, out, err);
    EXPECT_TRUE(summary.output_failed);
    EXPECT_LT(summary.converted, 20000u) << "reading stops once nobody takes the results";
    EXPECT_EQ(err_sink.text(), "tintora-convert: cannot write the results: no space left\n");
}

// A read error ends the batch: the lines before it are converted, the piece of a line read
// before the error is not taken for a line, and the error is reported.
TEST(Batch, InputFailureIsReported)
{
    class FailingSource final : public cli::ByteSource {
    public:
        std::size_t read(char* buffer, std::size_t) override
        {
            if (m_done) {
                return 0;
            }
            m_done = true;
            constexpr std::string_view text = "RGB CMY 1 1 1\nRGB CM";
            text.copy(buffer, text.size());
            return text.size();
        }
        [[nodiscard]] std::string error() const override { return m_done ? "I/O error" : ""; }

    private:
        bool m_done = false;
    };
    FailingSource source;
    cli::StringSink out_sink;
    cli::StringSink err_sink;
    cli::OutputBuffer out(out_sink);
    cli::OutputBuffer err(err_sink);
    const cli::BatchSummary summary = cli::run_batch(source, out, err);
    EXPECT_TRUE(summary.input_failed);
    EXPECT_EQ(summary.converted, 1u);
    EXPECT_EQ(summary.rejected, 0u);
    EXPECT_EQ(rows_of(out_sink.text()).size(), 1u);
    EXPECT_EQ(err_sink.text(), "tintora-convert: cannot read the input: I/O error\n");
}

// A byte-order mark at the start of the input does not count towards the first line's 4096
// bytes, with one thread or several.
TEST(Batch, AByteOrderMarkIsNotPartOfTheFirstLine)
{
    const std::string request = "RGB CMY 1 1 1";
    const std::string longest = request + std::string(4096 - request.size(), ' ');
    struct Case {
        std::string input;
        std::uint64_t converted;
        const char* err;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF" + longest + "\n", 1, ""},
        {"\xEF\xBB\xBF" + longest + "\r\n" + request, 2, ""},
        {"\xEF\xBB\xBF" + longest, 1, ""},
        {"\xEF\xBB\xBF" + longest + " \n" + request, 1,
         "tintora-convert: line 1: longer than 4096 bytes\n"},
        {request + "\n\xEF\xBB\xBF" + longest.substr(3) + "\n", 1,
         "tintora-convert: line 2: unknown source system: \"\\u{FEFF}\"\n"},
    };
    for (const Case& c : cases) {
        for (const unsigned jobs : {1U, 2U}) {
            for (const std::size_t piece : {0u, 1000u}) {
                SCOPED_TRACE(testing::Message() << c.input.size() << " bytes, " << jobs
                                                << " threads, piece " << piece);
                const BatchRun result = run(c.input, {.jobs = jobs}, piece);
                EXPECT_EQ(result.summary.converted, c.converted);
                EXPECT_EQ(result.err, c.err);
            }
        }
    }
}

// The same input read whole or a few bytes at a time gives the same output.
TEST(Batch, ReadsIndependentOfPieceSize)
{
    const std::string input = "RGB CMY 1 1 1\nbad\r\n\nLab RGB 100 0 0\r\nHSV RGB 30 100 100";
    const BatchRun whole = run(input);
    for (const std::size_t piece : {1u, 2u, 5u, 13u}) {
        const BatchRun pieces = run(input, {}, piece);
        EXPECT_EQ(pieces.out, whole.out) << piece;
        EXPECT_EQ(pieces.err, whole.err) << piece;
    }
}

// With threads, the reading thread reads runs of whole lines straight into the blocks and the
// threads split them into lines: whatever the runs' size, the maximum line, the pieces the input
// comes in and the kind of lines (blank, a comment, too long, a byte-order mark, "\r\n", no
// line break at the end, a line cut off far past the maximum), the rows and the diagnostics
// are those of one thread, line numbers and all.
TEST(Batch, ThreadsSplitRunsAsOneThreadReadsLines)
{
    constexpr std::string_view pieces[] = {
        "RGB CMY 1 1 1\n",
        "bad\n",
        "\n",
        "# a comment\n",
        "Lab RGB 50 0 0\r\n",
        "\xEF\xBB\xBFRGB CMY 2 2 2\n",
        "HSV RGB 30 100 100\n",
        "RGB CMY 1 1 1 1\n",
        "XYZ XYZ 1e308 -1e308 1e308\n",
        "RGB CMY 0 0 0 and then a line far longer than any maximum used here, cut off\n",
        "hex lab #ff8000\n",
        "Lab Lab 50 20 -30\r\n",
        "7 1 360 100 100",
        "\r\n"};
    std::mt19937_64 rng(79);
    for (int n = 0; n < 300; ++n) {
        std::string input;
        const std::size_t count = rng() % 60;
        for (std::size_t i = 0; i < count; ++i) {
            input += pieces[rng() % std::size(pieces)];
        }
        if (rng() % 2 == 0 && !input.empty()) {
            input.pop_back();  // no line break at the end
        }
        const std::size_t max_line = rng() % 2 == 0 ? 40 : 4096;
        const std::size_t buffer = max_line + 2 + rng() % 100;
        const std::size_t piece = rng() % 4 == 0 ? 0 : 1 + rng() % 30;
        for (const bool difference : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << testing::PrintToString(input) << " maximum " << max_line << " buffer "
                         << buffer << " piece " << piece << " difference " << difference);
            cli::BatchOptions options{
                .difference = difference, .max_line_length = max_line, .buffer_size = buffer};
            const BatchRun one = run(input, options, piece);
            for (const unsigned jobs : {2U, 3U}) {
                options.jobs = jobs;
                const BatchRun threaded = run(input, options, piece);
                EXPECT_EQ(threaded.out, one.out) << jobs << " threads";
                EXPECT_EQ(threaded.err, one.err) << jobs << " threads";
            }
        }
    }
}

}  // namespace

namespace {

// What an output buffer passes on keeps the order it was given in, whether a piece was
// buffered, written straight on (a quarter of the buffer or more) or placed with reserve();
// once the sink refuses a write, nothing more reaches it and flush() says so.
TEST(OutputBuffer, KeepsTheOrderOfSmallAndLargePieces)
{
    const std::string large(3000, 'L');  // more than a quarter of a 4096-byte buffer
    const std::string huge(9000, 'H');   // more than the whole buffer
    cli::StringSink sink;
    cli::OutputBuffer out(sink, cli::OutputBuffer::min_capacity);
    std::string expected;
    for (int round = 0; round < 3; ++round) {
        out.append("a");
        out.append(large);
        out.append('b');
        char* room = out.reserve(2);
        room[0] = 'c';
        room[1] = 'd';
        out.commit(room + 2);
        out.append(huge);
        out.append(std::string(1000, 'e'));
        expected += "a" + large + "bcd" + huge + std::string(1000, 'e');
    }
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(sink.text(), expected);

    cli::StringSink small_sink(5000);
    cli::OutputBuffer limited(small_sink, cli::OutputBuffer::min_capacity);
    limited.append("a");
    limited.append(large);  // written: 3001 bytes so far
    limited.append(large);  // refused: 6001 would be too many
    limited.append("b");
    EXPECT_TRUE(limited.failed());
    EXPECT_FALSE(limited.flush());
    EXPECT_EQ(small_sink.text(), "a" + large);
}

}  // namespace
}  // namespace tintora
