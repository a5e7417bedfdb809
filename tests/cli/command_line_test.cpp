#include "cli/tool/command_line.hpp"

#include "cli/batch/byte_stream.hpp"
#include "tests/support/tool_run.hpp"
#include "tintora/version.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tintora {
namespace {

using test_support::run_tool;
using test_support::ToolRun;

// Whether `text` is `pattern`, where each "%" in the pattern stands for any text, line breaks
// included.
bool matches(std::string_view text, std::string_view pattern)
{
    std::size_t t = 0, p = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%') {
        ++p;
    }
    return p == pattern.size();
}

struct CommandCase {
    std::vector<std::string_view> args;
    std::string_view input;  // standard input
    int status;
    std::string_view out;  // the whole output, "%" standing for any text
    std::string_view err;  // the exact diagnostics
};

const std::string version_line = "tintora-convert " + std::string(tintora::version) + "\n";

// clang-format off
const CommandCase command_cases[] = {
    // One colour: the result window as text. RGB 1 1 1 to CMY is a grey, inside the gamut.
    {{"RGB", "CMY", "1", "1", "1"}, "", 0,
     "Original System = RGB\nR = 1.00\nG = 1.00\nB = 1.00\n"
     "Target System = CMY\nC = 254.00\nM = 254.00\nY = 254.00\n"
     "HEX = #010101\nDominant Wavelength = nan nm\nExcitation Purity = nan\n"
     "Fitted into sRGB = no\n", ""},
    // A L*u*v* target adds u' and v'; a colour fitted into the gamut says so.
    {{"luv", "6", "100", "0", "0"}, "", 0,
     "Original System = L*u*v*\nL* = 100.00\nu* = 0.00\nv* = 0.00\n"
     "Target System = L*u*v*\nL* = 100.00\nu* = 0.00\nv* = 0.00\n"
     "u' = 19.78\nv' = 46.83\n"
     "HEX = #fefeff\nDominant Wavelength = %.% nm\n"
     "Excitation Purity = 0.%\nFitted into sRGB = yes\n", ""},
    {{"XYZ", "RGB", "0", "100", "0"}, "", 0,
     "%\nR = 0.00\nG = 255.00\nB = 207.42\nHEX = #00ffcf\n%\nFitted into sRGB = yes\n", ""},
    // Negative values are values, not options.
    {{"Lab", "Lab", "50", "-20", "-30"}, "", 0, "%\na* = -20.00\nb* = -30.00\n%", ""},
    {{"--unchecked", "XYZ", "Yxy", "95.047", "100", "108.883"}, "", 0,
     "%\nY = 100.00\nx = 31.27\ny = 32.90\n%", ""},
    {{"--", "RGB", "RGB", "0", "0", "0"}, "", 0, "Original System = RGB\n%", ""},
    // The polar forms: only the coordinates change between a system and its own polar form (a
    // 3-4-5 triangle; L* = 0 with a chroma, which through XYZ would be black); a grey has the
    // hue 0; LCh(uv) shows u' and v' as L*u*v* does; the hue has its own range.
    {{"Lab", "LCh", "50", "3", "-4"}, "", 0,
     "%Target System = LCh(ab)\nL* = 50.00\nC* = 5.00\nh = 306.87\nHEX = %", ""},
    {{"LCh(ab)", "Lab", "50", "10", "90"}, "", 0,
     "Original System = LCh(ab)\nL* = 50.00\nC* = 10.00\nh = 90.00\n"
     "Target System = L*a*b*\nL* = 50.00\na* = 0.00\nb* = 10.00\n%", ""},
    {{"lab", "lchab", "0", "100", "0"}, "", 0,
     "%Target System = LCh(ab)\nL* = 0.00\nC* = 100.00\nh = 0.00\n%", ""},
    {{"LChuv", "Luv", "50", "10", "180"}, "", 0,
     "%Target System = L*u*v*\nL* = 50.00\nu* = -10.00\nv* = 0.00\nu' = %\nv' = %", ""},
    {{"RGB", "LChuv", "255", "0", "0"}, "", 0,
     "%Target System = LCh(uv)\nL* = %\nC* = %\nh = %\nu' = %\nv' = %\nHEX = #ff0000\n%", ""},
    {{"RGB", "9", "128", "128", "128"}, "", 0, "%\nC* = 0.00\nh = 0.00\n%", ""},
    // A hue just below 360 (359.99994...) is below 360, and its two decimals read 360.00.
    {{"Lab", "LCh", "50", "100", "-0.0001"}, "", 0, "%\nC* = 100.00\nh = 360.00\n%", ""},
    {{"LCh", "Lab", "50", "201", "0"}, "", 1, "",
     "tintora-convert: value 2 (C*) is outside 0 ~ 200: \"201\"\n"},
    {{"8", "Lab", "50", "10", "360.5"}, "", 1, "",
     "tintora-convert: value 3 (h) is outside 0 ~ 360: \"360.5\"\n"},
    {{"--batch"}, "LCh(uv) LCh(ab) 50 0 0\n", 0,
     "source\t%\nLCh(uv)\tLCh(ab)\t50.00\t0.00\t0.00\t%", ""},
    // A colour that cannot be read: status 1, the reason on standard error.
    {{"RGB", "CMY", "256", "0", "0"}, "", 1, "",
     "tintora-convert: value 1 (R) is outside 0 ~ 255: \"256\"\n"},
    {{"XYZ", "Yxy", "95.047", "100", "108.883"}, "", 1, "",
     "tintora-convert: value 3 (Z) is outside 0 ~ 100: \"108.883\"\n"},
    {{"HSL", "CMY", "1", "1", "1"}, "", 1, "", "tintora-convert: unknown source system: \"HSL\"\n"},
    {{"RGB", "sRGB", "1", "1", "1"}, "", 1, "",
     "tintora-convert: unknown target system: \"sRGB\"\n"},
    {{"RGB", "CMY", "1", "1", "0x1"}, "", 1, "",
     "tintora-convert: value 3 (B) is not a number: \"0x1\"\n"},
    {{"RGB", "CMY", "1", "", "1"}, "", 1, "", "tintora-convert: value 2 (G) is not a number: \"\"\n"},
    {{"--unchecked", "RGB", "CMY", "1", "nan", "1"}, "", 1, "",
     "tintora-convert: value 2 (G) is not a number: \"nan\"\n"},
    // A hex colour: shown as the RGB colour it stands for; its faults refuse it like bad values.
    {{"HEX", "Lab", "#ff8000"}, "", 0,
     "Original System = RGB\nR = 255.00\nG = 128.00\nB = 0.00\nTarget System = L*a*b*\n%"
     "HEX = #ff8000\n%", ""},
    {{"hex", "rgb", "f80"}, "", 0, "%\nR = 255.00\nG = 136.00\nB = 0.00\n%", ""},
    {{"HEX", "Lab", "#ff80"}, "", 1, "",
     "tintora-convert: hex colour has 4 digits, not 3 or 6: \"#ff80\"\n"},
    {{"HEX", "Lab", ""}, "", 1, "", "tintora-convert: hex colour is empty: \"\"\n"},
    {{"HEX", "Lab", "#ff8000", "00"}, "", 1, "",
     "tintora-convert: a second value after the hex colour: \"00\"\n"},
    {{"HEX", "Lab", "ff", "80", "00"}, "", 1, "",
     "tintora-convert: a second value after the hex colour: \"80\"\n"},
    {{"HEX", "Lab"}, "", 2, "",
     "tintora-convert: expected HEX TARGET #RRGGBB, found 2 operands\n"
     "Try 'tintora-convert --help'.\n"},
    {{"RGB", "Lab", "#ff8000"}, "", 2, "",
     "tintora-convert: expected SOURCE TARGET V1 V2 V3 or --batch [FILE], found 3 operands\n"
     "Try 'tintora-convert --help'.\n"},
    // Usage errors: status 2.
    {{}, "", 2, "",
     "tintora-convert: expected SOURCE TARGET V1 V2 V3 or --batch [FILE], found 0 operands\n"
     "Try 'tintora-convert --help'.\n"},
    {{"RGB", "CMY", "1", "1"}, "", 2, "",
     "tintora-convert: expected SOURCE TARGET V1 V2 V3 or --batch [FILE], found 4 operands\n"
     "Try 'tintora-convert --help'.\n"},
    {{"RGB", "CMY", "1", "1", "1", "1"}, "", 2, "",
     "tintora-convert: expected SOURCE TARGET V1 V2 V3 or --batch [FILE], found 6 operands\n"
     "Try 'tintora-convert --help'.\n"},
    {{"--bogus"}, "", 2, "", "tintora-convert: unknown option \"--bogus\"\n"
     "Try 'tintora-convert --help'.\n"},
    {{"RGB", "CMY", "1", "1", "-x"}, "", 2, "", "tintora-convert: unknown option \"-x\"\n"
     "Try 'tintora-convert --help'.\n"},
    {{"--batch", "a", "b"}, "", 2, "",
     "tintora-convert: --batch takes at most one FILE, found 2 operands\n"
     "Try 'tintora-convert --help'.\n"},
    {{"--batch", "/nonexistent/colours.txt"}, "", 2, "",
     "tintora-convert: cannot open \"/nonexistent/colours.txt\": No such file or directory\n"},
    // Batches from standard input, with or without "-".
    {{"--batch"}, "RGB CMY 1 1 1\n", 0,
     "source\ttarget\tv1\tv2\tv3\tK2\tL2\tM2\tu\tv\thex\tdw\tpurity\tfitted\n"
     "RGB\tCMY\t1.00\t1.00\t1.00\t254.00\t254.00\t254.00\t\t\t#010101\tnan\tnan\t0\n", ""},
    {{"--batch", "-"}, "RGB CMY 1 1 1\nRGB CMY 1 1\n", 1, "source\t%\nRGB\tCMY\t1.00\t%\n",
     "tintora-convert: line 2: expected 5 fields (SOURCE TARGET V1 V2 V3), found 4\n"},
    {{"--batch", "--unchecked"}, "XYZ Yxy 95.047 100 108.883\n", 0,
     "source\t%\nXYZ\tYxy\t95.05\t100.00\t108.88\t100.00\t31.27\t32.90\t\t\t#%\n", ""},
    {{"--unchecked", "--batch", "--", "-"}, "RGB CMY 300 1 1\n", 0,
     "source\t%\nRGB\tCMY\t300.00\t1.00\t1.00\t%\n", ""},
    {{"--batch"}, "", 0,
     "source\ttarget\tv1\tv2\tv3\tK2\tL2\tM2\tu\tv\thex\tdw\tpurity\tfitted\n", ""},
    // Threads: the same output, in either spelling; a number of threads out of 1 to 64 is refused.
    {{"--jobs", "3", "--batch"}, "RGB CMY 1 1 1\nRGB CMY 2 2 2\n", 0,
     "source\t%\nRGB\tCMY\t1.00\t%\nRGB\tCMY\t2.00\t%\n", ""},
    {{"--batch", "--jobs=64"}, "RGB CMY 1 1 1\n", 0, "source\t%\nRGB\tCMY\t1.00\t%\n", ""},
    {{"--jobs", "1", "RGB", "CMY", "1", "1", "1"}, "", 0, "Original System = RGB\n%", ""},
    {{"--jobs", "0", "--batch"}, "", 2, "",
     "tintora-convert: --jobs takes a whole number from 1 to 64, not \"0\"\n"
     "Try 'tintora-convert --help'.\n"},
    {{"--jobs=65", "--batch"}, "", 2, "",
     "tintora-convert: --jobs takes a whole number from 1 to 64, not \"65\"\n"
     "Try 'tintora-convert --help'.\n"},
    {{"--batch", "--jobs", "-1"}, "", 2, "",
     "tintora-convert: --jobs takes a whole number from 1 to 64, not \"-1\"\n"
     "Try 'tintora-convert --help'.\n"},
    {{"--batch", "--jobs", "2x"}, "", 2, "",
     "tintora-convert: --jobs takes a whole number from 1 to 64, not \"2x\"\n"
     "Try 'tintora-convert --help'.\n"},
    {{"--batch", "--jobs"}, "", 2, "",
     "tintora-convert: --jobs needs a number of threads\nTry 'tintora-convert --help'.\n"},
    // Help and version win over everything else.
    {{"RGB", "--help"}, "", 0, "Usage: tintora-convert %\n", ""},
    {{"-h"}, "", 0, "Usage: tintora-convert %\n", ""},
};
// clang-format on

TEST(CommandLine, TableOfCommandLines)
{
    for (const CommandCase& c : command_cases) {
        std::string line;
        for (const std::string_view arg : c.args) {
            line += " '" + std::string(arg) + "'";
        }
        SCOPED_TRACE("tintora-convert" + line);
        const ToolRun r = run_tool(c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(matches(r.out, c.out)) << r.out;
        EXPECT_EQ(r.err, c.err);
    }
}

// The one-colour text of a hex colour is that of the RGB colour with its byte values.
TEST(CommandLine, HexShowsAsTheRgbColour)
{
    for (const std::string_view target : {"RGB", "CMY", "XYZ", "Yxy", "Lab", "Luv", "HSV"}) {
        SCOPED_TRACE(target);
        const ToolRun hex = run_tool({"HEX", target, "#66CC66"});
        const ToolRun rgb = run_tool({"RGB", target, "102", "204", "102"});
        EXPECT_EQ(hex.status, 0);
        EXPECT_EQ(hex.err, "");
        EXPECT_EQ(hex.out, rgb.out);
    }
}

// An input that no read can come from (a folder, a descriptor not open for reading) is refused
// before the first byte of output, as a file that cannot be opened is: no header, status 2.
TEST(CommandLine, AnUnreadableInputStopsBeforeTheHeader)
{
    const int folder = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int write_only = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_GE(write_only, 0);
    constexpr int closed = -1;
    struct Case {
        std::vector<std::string_view> args;
        int in;  // standard input
        std::string_view reason;
    };
    const Case cases[] = {
        {{"--batch", "/"}, closed, "Is a directory"},
        {{"--batch"}, folder, "Is a directory"},
        {{"--batch", "-"}, write_only, "Bad file descriptor"},
        {{"--batch", "--jobs", "4"}, closed, "Bad file descriptor"},
        {{"--difference", "--batch", "/"}, closed, "Is a directory"},
        {{"--difference", "--batch"}, write_only, "Bad file descriptor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        SCOPED_TRACE(c.in);
        cli::FileSource in(c.in);
        cli::StringSink out;
        cli::StringSink err;
        EXPECT_EQ(cli::run(c.args, {in, out, err}), 2);
        EXPECT_EQ(out.text(), "");
        EXPECT_EQ(err.text(),
                  "tintora-convert: cannot read the input: " + std::string(c.reason) + "\n");
    }
    ::close(folder);
    ::close(write_only);
}

// A diagnostic that standard error cannot take makes the status 2, a file that could not be
// written, where it would have been 1: the refusal never passes unseen. The rows still come.
TEST(CommandLine, ADiagnosticThatCannotBeWrittenIsAnOutputError)
{
    // clang-format off
    const CommandCase cases[] = {
        {{"RGB", "CMY", "256", "0", "0"}, "", 2, "", ""},
        {{"--batch"}, "RGB CMY 1 1 1\nRGB CMY 1 1\n", 2, "source\t%\nRGB\tCMY\t1.00\t%\n", ""},
        {{"--batch", "--jobs", "3"}, "RGB CMY 1 1\nRGB CMY 1 1 1\n", 2,
         "source\t%\nRGB\tCMY\t1.00\t%\n", ""},
        {{"--difference", "RGB", "1", "2", "300", "RGB", "1", "2", "3"}, "", 2, "", ""},
        {{"--difference", "--batch"}, "Lab 50 0 0 Lab 50 0 0\nHSL 1 2 3 RGB 1 2 3\n", 2,
         "L1\t%\n50.00\t0.00\t0.00\t50.00\t0.00\t0.00\t0.0000\t0.0000\t0.0000\n", ""},
        // Nothing to say, nothing lost.
        {{"--batch"}, "RGB CMY 1 1 1\n", 0, "source\t%\nRGB\tCMY\t1.00\t%\n", ""},
        {{"RGB", "CMY", "1", "1", "1"}, "", 0, "Original System = RGB\n%", ""},
    };
    // clang-format on
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(std::string(c.args.back()) + " < " + std::string(c.input));
        cli::MemorySource in(c.input);
        cli::StringSink out;
        cli::StringSink err(0);  // takes nothing
        EXPECT_EQ(cli::run(c.args, {in, out, err}), c.status);
        EXPECT_TRUE(matches(out.text(), c.out)) << out.text();
    }
}

TEST(CommandLine, Version)
{
    const ToolRun r = run_tool({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, version_line);
    EXPECT_TRUE(matches(version_line, "tintora-convert %.%.%\n"));
}

// The help lists every system with its letters and ranges, from the systems table.
TEST(CommandLine, HelpNamesEverySystemAndRange)
{
    const std::string help = cli::help_text();
    for (const std::string_view expected :
         {"1  RGB      R 0 ~ 255, G 0 ~ 255, B 0 ~ 255",
          "5  L*a*b*   L* 0 ~ 100, a* -128 ~ 127, b* -128 ~ 127",
          "6  L*u*v*   L* 0 ~ 100, u* -100 ~ 100, v* -100 ~ 100",
          "7  HSV      H 0 ~ 360, S 0 ~ 100, V 0 ~ 100",
          "8  LCh(ab)  L* 0 ~ 100, C* 0 ~ 200, h 0 ~ 360",
          "9  LCh(uv)  L* 0 ~ 100, C* 0 ~ 200, h 0 ~ 360", "--difference", "--batch [FILE]",
          "--unchecked", "Exit status", "HEX TARGET #RRGGBB", "--diagram FILE",
          "tintora-convert HEX Lab '#ff8000'\n", "tintora-convert --diagram orange.svg"}) {
        EXPECT_NE(help.find(expected), std::string::npos) << expected;
    }
}

}  // namespace
}  // namespace tintora
