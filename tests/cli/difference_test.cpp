// tintora-convert --difference, in process: one pair, a batch of pairs, and what is refused.
#include "cli/tool/command_line.hpp"

#include "cli/batch/batch.hpp"
#include "cli/batch/byte_stream.hpp"
#include "tests/support/tool_run.hpp"
#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {
namespace {

using test_support::run_tool;
using test_support::ToolRun;

std::vector<std::string> words_of(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The example of the manual page: pair 1 of the table below, with CIE76 and CIE94 as well.
TEST(Difference, OnePairShowsTheThreeDifferences)
{
    const ToolRun r =
        run_tool({"--difference", "Lab", "50", "2.6772", "-79.7751", "Lab", "50", "0", "-82.7485"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "CIE76 = 4.0011\nCIE94 = 1.3950\nCIEDE2000 = 2.0425\n");
    EXPECT_EQ(r.err, "");
}

// The CIEDE2000 supplementary test data of G. Sharma, W. Wu and E. N. Dalal (Color Research &
// Application 30(1), 2005, table 1): L*a*b* pairs and their ΔE00 to four decimals, which holds
// either way round.
struct SharmaLine {
    std::string_view line;
    std::string_view ciede2000;
};
// clang-format off
constexpr SharmaLine sharma_lines[] = {
    {"Lab 50.0000 2.6772 -79.7751 Lab 50.0000 0.0000 -82.7485", "2.0425"},
    {"Lab 50.0000 3.1571 -77.2803 Lab 50.0000 0.0000 -82.7485", "2.8615"},
    {"Lab 50.0000 2.8361 -74.0200 Lab 50.0000 0.0000 -82.7485", "3.4412"},
    {"Lab 50.0000 -1.3802 -84.2814 Lab 50.0000 0.0000 -82.7485", "1.0000"},
    {"Lab 50.0000 -1.1848 -84.8006 Lab 50.0000 0.0000 -82.7485", "1.0000"},
    {"Lab 50.0000 -0.9009 -85.5211 Lab 50.0000 0.0000 -82.7485", "1.0000"},
    {"Lab 50.0000 0.0000 0.0000 Lab 50.0000 -1.0000 2.0000", "2.3669"},
    {"Lab 50.0000 -1.0000 2.0000 Lab 50.0000 0.0000 0.0000", "2.3669"},
    {"Lab 50.0000 2.4900 -0.0010 Lab 50.0000 -2.4900 0.0009", "7.1792"},
    {"Lab 50.0000 2.4900 -0.0010 Lab 50.0000 -2.4900 0.0010", "7.1792"},
    {"Lab 50.0000 2.4900 -0.0010 Lab 50.0000 -2.4900 0.0011", "7.2195"},
    {"Lab 50.0000 2.4900 -0.0010 Lab 50.0000 -2.4900 0.0012", "7.2195"},
    {"Lab 50.0000 -0.0010 2.4900 Lab 50.0000 0.0009 -2.4900", "4.8045"},
    {"Lab 50.0000 -0.0010 2.4900 Lab 50.0000 0.0010 -2.4900", "4.8045"},
    {"Lab 50.0000 -0.0010 2.4900 Lab 50.0000 0.0011 -2.4900", "4.7461"},
    {"Lab 50.0000 2.5000 0.0000 Lab 50.0000 0.0000 -2.5000", "4.3065"},
    {"Lab 50.0000 2.5000 0.0000 Lab 73.0000 25.0000 -18.0000", "27.1492"},
    {"Lab 50.0000 2.5000 0.0000 Lab 61.0000 -5.0000 29.0000", "22.8977"},
    {"Lab 50.0000 2.5000 0.0000 Lab 56.0000 -27.0000 -3.0000", "31.9030"},
    {"Lab 50.0000 2.5000 0.0000 Lab 58.0000 24.0000 15.0000", "19.4535"},
    {"Lab 50.0000 2.5000 0.0000 Lab 50.0000 3.1736 0.5854", "1.0000"},
    {"Lab 50.0000 2.5000 0.0000 Lab 50.0000 3.2972 0.0000", "1.0000"},
    {"Lab 50.0000 2.5000 0.0000 Lab 50.0000 1.8634 0.5757", "1.0000"},
    {"Lab 50.0000 2.5000 0.0000 Lab 50.0000 3.2592 0.3350", "1.0000"},
    {"Lab 60.2574 -34.0099 36.2677 Lab 60.4626 -34.1751 39.4387", "1.2644"},
    {"Lab 63.0109 -31.0961 -5.8663 Lab 62.8187 -29.7946 -4.0864", "1.2630"},
    {"Lab 61.2901 3.7196 -5.3901 Lab 61.4292 2.2480 -4.9620", "1.8731"},
    {"Lab 35.0831 -44.1164 3.7933 Lab 35.0232 -40.0716 1.5901", "1.8645"},
    {"Lab 22.7233 20.0904 -46.6940 Lab 23.0331 14.9730 -42.5619", "2.0373"},
    {"Lab 36.4612 47.8580 18.3852 Lab 36.2715 50.5065 21.2231", "1.4146"},
    {"Lab 90.8027 -2.0831 1.4410 Lab 91.1528 -1.6435 0.0447", "1.4441"},
    {"Lab 90.9257 -0.5406 -0.9208 Lab 88.6381 -0.8985 -0.7239", "1.5381"},
    {"Lab 6.7747 -0.2908 -2.4247 Lab 5.8714 -0.0985 -2.2286", "0.6377"},
    {"Lab 2.0776 0.0795 -1.1350 Lab 0.9033 -0.0636 -0.5514", "0.9082"},
};
// clang-format on

TEST(Difference, BatchGivesTheSharmaWuDalalTableBothWaysRound)
{
    std::string input;
    for (const SharmaLine& pair : sharma_lines) {
        const std::vector<std::string> w = words_of(std::string(pair.line));
        input += std::string(pair.line) + "\n";
        input += w[4] + " " + w[5] + " " + w[6] + " " + w[7] + " " + w[0] + " " + w[1] + " " +
                 w[2] + " " + w[3] + "\n";
    }
    for (const std::string_view jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        const ToolRun r = run_tool({"--difference", "--batch", "--jobs", jobs}, input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        std::istringstream rows(r.out);
        std::string row;
        std::getline(rows, row);
        EXPECT_EQ(row, "L1\ta1\tb1\tL2\ta2\tb2\tcie76\tcie94\tciede2000");
        for (const SharmaLine& pair : sharma_lines) {
            SCOPED_TRACE(pair.line);
            for (int order = 0; order < 2; ++order) {
                ASSERT_TRUE(std::getline(rows, row));
                const std::vector<std::string> columns = words_of(row);
                ASSERT_EQ(columns.size(), 9U);
                EXPECT_EQ(columns[8], pair.ciede2000);
            }
        }
        EXPECT_FALSE(std::getline(rows, row));
    }
}

// Each colour in any system the tool reads, HEX too, taken to L*a*b* first: white given five
// ways is no distance from white; L*a*b* and its polar form are the same colour.
TEST(Difference, ColoursOfEverySystemAndHex)
{
    const ToolRun r =
        run_tool({"--difference", "--batch"}, "RGB 255 255 255 Lab 100 0 0\n"
                                              "HEX #fff LCh 100 0 123\n"
                                              "hex ffffff, CMY 0 0 0\n"
                                              "Lab 50 3 -4 LCh 50 5 306.86989764584402\n"
                                              "HSV 0 0 100 HEX #FFFFFF\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "L1\ta1\tb1\tL2\ta2\tb2\tcie76\tcie94\tciede2000\n"
                     "100.00\t0.00\t0.00\t100.00\t0.00\t0.00\t0.0000\t0.0000\t0.0000\n"
                     "100.00\t0.00\t0.00\t100.00\t0.00\t0.00\t0.0000\t0.0000\t0.0000\n"
                     "100.00\t0.00\t0.00\t100.00\t0.00\t0.00\t0.0000\t0.0000\t0.0000\n"
                     "50.00\t3.00\t-4.00\t50.00\t3.00\t-4.00\t0.0000\t0.0000\t0.0000\n"
                     "100.00\t0.00\t0.00\t100.00\t0.00\t0.00\t0.0000\t0.0000\t0.0000\n");
}

// What is refused, and how: a line of a batch is reported and skipped; for one pair, a wrong
// number of operands is a usage error and a bad colour a refusal.
TEST(Difference, RefusalsNameTheColourAndTheField)
{
    const ToolRun batch = run_tool({"--difference", "--batch"}, "Lab 50 0 0 Lab 50 0\n"
                                                                "Lab 50 0 0 HSL 1 2 3\n"
                                                                "Lab 101 0 0 Lab 50 0 0\n"
                                                                "Lab 50 0 0 LCh 50 10 361\n"
                                                                "HEX #ff80 Lab 50 0 0\n"
                                                                "Lab 50 x 0 Lab 50 0 0\n"
                                                                "Lab 50 0 0 HEX #000 1\n"
                                                                "RGB 0 0 0 RGB 0 0 0\n");
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.err,
              "tintora-convert: line 1: expected 8 fields (SOURCE V1 V2 V3 SOURCE V1 V2 V3; HEX "
              "#RRGGBB in place of a colour's four), found 7\n"
              "tintora-convert: line 2: colour 2: unknown system: \"HSL\"\n"
              "tintora-convert: line 3: colour 1: value 1 (L*) is outside 0 ~ 100: \"101\"\n"
              "tintora-convert: line 4: colour 2: value 3 (h) is outside 0 ~ 360: \"361\"\n"
              "tintora-convert: line 5: colour 1: hex colour has 4 digits, not 3 or 6: \"#ff80\"\n"
              "tintora-convert: line 6: colour 1: value 2 (a*) is not a number: \"x\"\n"
              "tintora-convert: line 7: expected 8 fields (SOURCE V1 V2 V3 SOURCE V1 V2 V3; HEX "
              "#RRGGBB in place of a colour's four), found 7\n");
    EXPECT_EQ(batch.out, "L1\ta1\tb1\tL2\ta2\tb2\tcie76\tcie94\tciede2000\n"
                         "0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.0000\t0.0000\t0.0000\n");

    const ToolRun unchecked =
        run_tool({"--difference", "--unchecked", "Lab", "101", "0", "0", "Lab", "100", "0", "0"});
    EXPECT_EQ(unchecked.status, 0);
    // Lightness alone: CIEDE2000 divides ΔL = 1 by SL = 1 + 0.015·50.5² / √(20 + 50.5²).
    EXPECT_EQ(unchecked.out, "CIE76 = 1.0000\nCIE94 = 1.0000\nCIEDE2000 = 0.5699\n");

    const ToolRun three = run_tool({"--difference", "Lab", "50", "0"});
    EXPECT_EQ(three.status, 2);
    EXPECT_EQ(three.err,
              "tintora-convert: expected two colours, SOURCE V1 V2 V3 or HEX #RRGGBB each, found 3 "
              "operands\nTry 'tintora-convert --help'.\n");
    const ToolRun range = run_tool({"--difference", "HEX", "#000", "Lab", "-1", "0", "0"});
    EXPECT_EQ(range.status, 1);
    EXPECT_EQ(range.out, "");
    EXPECT_EQ(range.err, "tintora-convert: colour 2: value 1 (L*) is outside 0 ~ 100: \"-1\"\n");
    const ToolRun diagram = run_tool(
        {"--difference", "--diagram", "d.svg", "Lab", "1", "1", "1", "Lab", "1", "1", "1"});
    EXPECT_EQ(diagram.status, 2);
    EXPECT_EQ(diagram.out, "");
    EXPECT_TRUE(
        diagram.err.starts_with("tintora-convert: --diagram does not work with --difference"));
}

// Two cases that came to light. a*, b* exactly −3 times the other colour's: hues exactly 180°
// apart, the short way round (the formula evaluated exactly gives 68.7843). Values far beyond the
// range: CIE76 is the distance itself, 1e308; CIE94 and CIEDE2000 weigh the chroma down to
// 1/0.045 and 2/0.045, where squares of the values would overflow.
TEST(Difference, OppositeHuesAndHugeValues)
{
    const ToolRun opposite = run_tool({"--difference", "Lab", "69.9466", "-37.17", "17.14", "Lab",
                                       "18.5486", "111.51", "-51.42"});
    EXPECT_EQ(opposite.status, 0);
    EXPECT_EQ(opposite.out, "CIE76 = 171.6041\nCIE94 = 105.7805\nCIEDE2000 = 68.7843\n");

    const ToolRun huge =
        run_tool({"--difference", "--unchecked", "Lab", "50", "1e308", "0", "Lab", "50", "0", "0"});
    EXPECT_EQ(huge.status, 0);
    EXPECT_EQ(huge.out, "CIE76 = " + text::format_fixed(1e308, 4) +
                            "\nCIE94 = 22.2222\nCIEDE2000 = 44.4444\n");
    EXPECT_EQ(huge.err, "");
}

// A batch of pairs counts what it compared and what it refused, on one thread and on three.
TEST(Difference, BatchCountsPairsAndRefusals)
{
    for (const unsigned jobs : {1U, 3U}) {
        SCOPED_TRACE(jobs);
        cli::MemorySource in(
            "Lab 50 0 0 Lab 60 0 0\nLab 50 0 0\n# a comment\nHEX #fff RGB 0 0 0\n");
        cli::StringSink out_sink;
        cli::StringSink err_sink;
        cli::OutputBuffer out(out_sink);
        cli::OutputBuffer err(err_sink);
        const cli::BatchSummary summary =
            cli::run_batch(in, out, err, {.difference = true, .jobs = jobs});
        EXPECT_EQ(summary.converted, 2U);
        EXPECT_EQ(summary.rejected, 1U);
    }
}

}  // namespace
}  // namespace tintora
