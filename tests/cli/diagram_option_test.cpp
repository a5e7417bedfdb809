// --diagram FILE: the tool in process, writing into a folder of its own per test.
#include "cli/tool/command_line.hpp"

#include "cli/batch/byte_stream.hpp"
#include "tests/support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintora {
namespace {

namespace fs = std::filesystem;

// The result of one in-process run: the exit status with everything written to standard output and
// standard error, kept as text so the tests can compare or search it.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool in this process with `input` as standard input; the two limits cap how much each
// sink takes, so a test can make writing the results or a diagnostic fail partway, and npos leaves
// a sink without a cap.
ToolRun run_tool(const std::vector<std::string>& args, std::string_view input = {},
                 std::size_t out_limit = std::string::npos,
                 std::size_t err_limit = std::string::npos)
{
    // The views point into the caller's `args`, which outlive the call, so cli::run can read them
    // as it parses.
    const std::vector<std::string_view> views(args.begin(), args.end());
    cli::MemorySource in(input);
    cli::StringSink out(out_limit);
    cli::StringSink err(err_limit);
    const int status = cli::run(views, {in, out, err});
    return {status, out.text(), err.text()};
}

using test_support::read_file;
using test_support::write_file;

// The dots of the converted colours (the construction's markers are smaller).
std::size_t dots_in(const std::string& svg)
{
    // Counts the converted colours' dots by counting each ` r="4" fill="#` in the SVG; the
    // construction's markers use another radius and are not counted. A single orange colour gives
    // 1.
    std::size_t n = 0;
    // Each search starts one byte past the last match, so every occurrence is counted exactly
    // once.
    for (std::size_t at = svg.find(" r=\"4\" fill=\"#"); at != std::string::npos;
         at = svg.find(" r=\"4\" fill=\"#", at + 1)) {
        ++n;
    }
    return n;
}

// Each test gets its own empty folder from the fixture, and names() lists what that folder holds
// afterwards; the tests use it to show that no temporary file is left behind.
class DiagramOption : public test_support::TemporaryFolderTest {
protected:
    // Joins `name` to the test's folder exactly as given; names with quotes or line breaks pass
    // through unchanged.
    [[nodiscard]] std::string in_folder(std::string_view name) const
    {
        return (m_folder / name).string();
    }
};

TEST_F(DiagramOption, OneColourWritesTheDiagramWithItsConstruction)
{
    const std::string path = in_folder("orange.svg");
    // Here --diagram comes before the operands; the second run below gives it after them and in
    // the --diagram=FILE form.
    const ToolRun r = run_tool({"--diagram", path, "HEX", "Lab", "#ff8000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The diagram is written besides the usual text and does not change it, so the output must
    // equal that of a run without --diagram.
    EXPECT_EQ(r.out, run_tool({"HEX", "Lab", "#ff8000"}).out) << "the text is unchanged";
    // Only the diagram is left in the folder: whatever the tool wrote on the way has been moved
    // into place or removed.
    EXPECT_EQ(names(), std::vector<std::string>{"orange.svg"});
    const std::string svg = read_file(path);
    EXPECT_EQ(dots_in(svg), 1u);
    EXPECT_NE(svg.find("fill=\"#ff8000\""), std::string::npos);
    EXPECT_NE(svg.find("id=\"construction\""), std::string::npos);

    // --diagram=FILE is the same; the same colour gives the same bytes.
    const std::string again = in_folder("again.svg");
    EXPECT_EQ(run_tool({"HEX", "Lab", "#ff8000", "--diagram=" + again}).status, 0);
    // Equal bytes show that the same colour always draws the same picture.
    EXPECT_EQ(read_file(again), svg);
}

TEST_F(DiagramOption, BatchDrawsEveryConvertedColour)
{
    const std::string path = in_folder("batch.svg");
    // Six lines: "bad line" has too few fields and "#ff80" has four hex digits, so four lines are
    // converted; black is one of them.
    const ToolRun r = run_tool({"--batch", "--diagram", path},
                               "hex rgb #ff0000\nRGB CMY 0 255 0\nbad line\nhex rgb #ff80\n"
                               "HSV RGB 240 100 100\nRGB RGB 0 0 0\n");
    // Refused lines give status 1, as they do without --diagram, and the diagram holds the colours
    // that were converted.
    EXPECT_EQ(r.status, 1);  // two lines refused; the diagram is written all the same
    const std::string svg = read_file(path);
    EXPECT_EQ(dots_in(svg), 3u);  // black has no dot
    // A batch draws no construction; only the one-colour case above has one.
    EXPECT_EQ(svg.find("id=\"construction\""), std::string::npos);
    // The label counts the four converted colours and the three dots, since black has no dot.
    EXPECT_NE(svg.find(">4 colours, 3 dots<"), std::string::npos);
    EXPECT_EQ(names(), std::vector<std::string>{"batch.svg"});
}

// A path that cannot be written is a usage error before anything is converted: no result, no
// file, no temporary file left.
TEST_F(DiagramOption, UnwritablePathsAreUsageErrors)
{
    // The setup makes one obstacle per case: a plain file to be kept, a folder, a FIFO, a file
    // without write permission, and a path under a folder that does not exist and whose name holds
    // a quote and a line break.
    const std::string file = in_folder("existing.svg");
    write_file(file, "keep me");
    fs::create_directory(m_folder / "sub");
    ::mkfifo(in_folder("pipe").c_str(), 0600);
    const std::string read_only = in_folder("read-only.svg");
    write_file(read_only, "keep me too");
    // The file loses its owner write bit, so the tool must refuse it as read-only.
    fs::permissions(read_only, fs::perms::owner_read | fs::perms::group_read);
    const std::string odd_name = in_folder("no such \"folder\"\n") + "/x.svg";

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Builds the path the way it is expected to appear in the diagnostic: wrapped in double
    // quotes, a line break written as \n and a quote as \". For example, a"b followed by a line
    // break becomes "a\"b\n".
    const auto quoted = [](std::string_view path) {
        std::string q = "\"";
        for (const char c : path) {
            q += c == '\n'  ? std::string("\\n")
                 : c == '"' ? std::string("\\\"")
                            : std::string(1, c);
        }
        return q + "\"";
    };
    const Case cases[] = {
        {{"--diagram", in_folder("sub"), "RGB", "RGB", "1", "2", "3"},
         "cannot write " + quoted(in_folder("sub")) + ": Is a directory"},
        {{"--diagram", in_folder("sub") + "/", "--batch"},
         "cannot write " + quoted(in_folder("sub") + "/") + ": Is a directory"},
        {{"--diagram", in_folder("missing") + "/x.svg", "--batch"},
         "cannot write " + quoted(in_folder("missing") + "/x.svg") + ": No such file or directory"},
        {{"--diagram", file + "/x.svg", "--batch"},
         "cannot write " + quoted(file + "/x.svg") + ": Not a directory"},
        {{"--diagram", in_folder("pipe"), "--batch"},
         "cannot write " + quoted(in_folder("pipe")) + ": not a regular file"},
        {{"--diagram", read_only, "--batch"},
         "cannot write " + quoted(read_only) + ": the file is read-only"},
        {{"--diagram", odd_name, "RGB", "RGB", "1", "2", "3"},
         "cannot write " + quoted(odd_name) + ": No such file or directory"},
        {{"--diagram", file, "--batch", file},
         "the diagram would replace the input " + quoted(file)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        // Each run gets one good line on standard input, so a run that went past the check would
        // have written a row.
        const ToolRun r = run_tool(c.args, "RGB CMY 1 1 1\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "") << "nothing converted";
        EXPECT_EQ(r.err, "tintora-convert: " + c.err + "\n");
    }
    // The folder holds only what the setup made: no diagram and no temporary file.
    EXPECT_EQ(names(), (std::vector<std::string>{"existing.svg", "pipe", "read-only.svg", "sub"}));
    EXPECT_EQ(read_file(file), "keep me");
    EXPECT_EQ(read_file(read_only), "keep me too");
    // The folder that was named as a diagram path is still empty afterwards.
    EXPECT_TRUE(fs::is_empty(m_folder / "sub"));
}

// No file is ever made here, so no fixture folder is needed; each of these faults is a usage error
// and ends with the hint to try --help.
TEST(DiagramOptionUsage, FileNameProblemsAreUsageErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string_view err;
    };
    const Case cases[] = {
        {{"RGB", "RGB", "1", "2", "3", "--diagram"}, "--diagram needs a FILE"},
        {{"--diagram", "-", "--batch"}, "--diagram needs a file name, not \"-\""},
        {{"--diagram=", "--batch"}, "--diagram needs a file name, not \"\""},
        {{"--diagram", "a.svg", "--diagram=b.svg", "--batch"}, "--diagram given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const ToolRun r = run_tool(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "tintora-convert: " + std::string(c.err) + "\nTry 'tintora-convert --help'.\n");
    }
}

// When the conversion fails, the file keeps what it held and no temporary file is left: a
// refused colour, a missing input file, results that cannot be written, a diagnostic that
// cannot be written.
TEST_F(DiagramOption, AFailedRunLeavesTheFileAsItWas)
{
    // The old content lets each case check that a failed run leaves the file exactly as it was.
    const std::string path = in_folder("diagram.svg");
    write_file(path, "the old diagram");
    constexpr std::size_t unlimited = std::string::npos;
    constexpr std::string_view good_lines = "RGB CMY 1 1 1\nRGB CMY 2 2 2\nRGB CMY 3 3 3\n";
    struct Case {
        std::vector<std::string> args;
        std::string_view input;
        std::size_t out_limit;
        std::size_t err_limit;
        int status;
    };
    // The cases: a refused hex colour (status 1); 10 bytes of output, too few for the one-colour
    // text; a batch file that does not exist; 100 bytes of output, too few for the header and
    // three rows; and an error sink of 0 bytes, which fails the diagnostic for the second line.
    const Case cases[] = {
        {{"--diagram", path, "HEX", "RGB", "#ff80"}, good_lines, unlimited, unlimited, 1},
        // The result cannot be written.
        {{"--diagram", path, "RGB", "RGB", "1", "2", "3"}, good_lines, 10, unlimited, 2},
        {{"--diagram", path, "--batch", in_folder("missing.txt")},
         good_lines,
         unlimited,
         unlimited,
         2},
        {{"--diagram", path, "--batch"}, good_lines, 100, unlimited, 2},
        // The bad line's diagnostic cannot be written.
        {{"--diagram", path, "--batch", "--jobs", "2"},
         "RGB CMY 1 1 1\nRGB CMY 3 3\n",
         unlimited,
         0,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(run_tool(c.args, c.input, c.out_limit, c.err_limit).status, c.status);
        // Both checks run after every case, so a leftover file from one case cannot hide behind a
        // later one.
        EXPECT_EQ(read_file(path), "the old diagram");
        EXPECT_EQ(names(), std::vector<std::string>{"diagram.svg"});
    }
}

// A replaced file keeps its permission bits; a symbolic link stays and its file is replaced; a
// name with quotes and a line break is just a name.
TEST_F(DiagramOption, ReplacesTheFileALinkNames)
{
    const std::string path = in_folder("old.svg");
    write_file(path, "old");
    // Mode 0640 is set to show that the replacement keeps the permissions of the file it replaces.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link target is relative, so it is resolved from the link's own folder.
    fs::create_symlink("old.svg", m_folder / "link.svg");
    const std::string odd = in_folder("say \"cheese\"\n.svg");

    EXPECT_EQ(run_tool({"--diagram", in_folder("link.svg"), "RGB", "RGB", "1", "2", "3"}).status,
              0);
    EXPECT_EQ(run_tool({"--diagram", odd, "RGB", "RGB", "1", "2", "3"}).status, 0);
    // Writing through the link replaces the file it names and leaves the link itself in place.
    EXPECT_TRUE(fs::is_symlink(m_folder / "link.svg"));
    EXPECT_TRUE(read_file(path).starts_with("<?xml"));
    // Masking with perms::all keeps only the permission bits before they are compared with the
    // mode set above.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The same colour gives the same bytes, so the odd name was written as a plain file name.
    EXPECT_EQ(read_file(odd), read_file(path));
    EXPECT_EQ(names(), (std::vector<std::string>{"link.svg", "old.svg", "say \"cheese\"\n.svg"}));
}

// The diagram never replaces what the tool reads or writes besides, whatever name it is given:
// the file standard input, output or error is, by its own name, a link, a hard link or a name
// of the descriptor. Nothing is converted, and the file keeps what it held.
TEST_F(DiagramOption, RefusesToReplaceTheFilesOfTheStandardStreams)
{
    const std::string data = "RGB CMY 1 1 1\n";
    const std::string in_path = in_folder("colours.txt");
    const std::string out_path = in_folder("out.tsv");
    const std::string err_path = in_folder("err.txt");
    write_file(in_path, data);
    write_file(out_path, "the old rows\n");
    write_file(err_path, "the old messages\n");
    fs::create_symlink("colours.txt", m_folder / "link.txt");
    // A hard link gives the standard output file a second name that shares its inode.
    fs::create_hard_link(out_path, m_folder / "hard.tsv");

    const int in_fd = ::open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
    // Output and error are opened in append mode; each case adds its diagnostic to the error file,
    // so the check below looks at the end of that file.
    const int out_fd = ::open(out_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(in_fd, 0);
    ASSERT_GE(out_fd, 0);
    ASSERT_GE(err_fd, 0);
    // The tool can also reach an open stream through /proc/self/fd/N, so such a name must be
    // refused as well.
    const auto fd_name = [](int fd) { return "/proc/self/fd/" + std::to_string(fd); };

    struct Case {
        std::vector<std::string> args;
        std::string stream;
    };
    const Case cases[] = {
        {{"--diagram", in_path, "--batch"}, "standard input"},
        {{"--diagram", in_path, "--batch", "-"}, "standard input"},
        {{"--diagram", in_folder("link.txt"), "--batch"}, "standard input"},
        {{"--diagram", fd_name(in_fd), "--batch"}, "standard input"},
        {{"--diagram", out_path, "--batch", in_path}, "standard output"},
        {{"--diagram", in_folder("hard.tsv"), "--batch", in_path}, "standard output"},
        {{"--diagram", fd_name(out_fd), "RGB", "CMY", "1", "1", "1"}, "standard output"},
        {{"--diagram", err_path, "RGB", "CMY", "1", "1", "1"}, "standard error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        // Each case starts reading from the beginning of the input, whatever an earlier case read
        // from it.
        ASSERT_EQ(::lseek(in_fd, 0, SEEK_SET), 0);
        cli::FileSource in(in_fd);
        cli::FileSink out(out_fd);
        cli::FileSink err(err_fd);
        const std::vector<std::string_view> views(c.args.begin(), c.args.end());
        EXPECT_EQ(cli::run(views, {in, out, err}), 2);
        EXPECT_EQ(read_file(in_path), data);
        // Nothing was converted: the output file still holds only what the setup wrote.
        EXPECT_EQ(read_file(out_path), "the old rows\n") << "nothing converted";
        // The diagnostic names the stream that would have been replaced and the path exactly as it
        // was given.
        EXPECT_TRUE(read_file(err_path).ends_with("the diagram would replace the " + c.stream +
                                                  " \"" + c.args[1] + "\"\n"))
            << read_file(err_path);
    }
    ::close(in_fd);
    ::close(out_fd);
    ::close(err_fd);
    // The refusals leave no new names and no temporary files in the folder.
    EXPECT_EQ(names(), (std::vector<std::string>{"colours.txt", "err.txt", "hard.tsv", "link.txt",
                                                 "out.tsv"}));
}

// A link that names no file yet makes the file it names, in that file's folder, through a chain
// of links and relative to each link's folder; the links stay. A loop of links is refused.
TEST_F(DiagramOption, WritesThroughALinkToAFileNotYetMade)
{
    fs::create_directory(m_folder / "pictures");
    // The chain is first.svg, then pictures/chain.svg, then target.svg, each link resolved from
    // its own folder; loop-a and loop-b name each other.
    fs::create_symlink("pictures/chain.svg", m_folder / "first.svg");
    fs::create_symlink("target.svg", m_folder / "pictures" / "chain.svg");
    fs::create_symlink("loop-b.svg", m_folder / "loop-a.svg");
    fs::create_symlink("loop-a.svg", m_folder / "loop-b.svg");

    EXPECT_EQ(run_tool({"--diagram", in_folder("first.svg"), "RGB", "RGB", "1", "2", "3"}).status,
              0);
    EXPECT_TRUE(fs::is_symlink(m_folder / "first.svg"));
    EXPECT_TRUE(fs::is_symlink(m_folder / "pictures" / "chain.svg"));
    // The file is made in the pictures folder, because chain.svg's target is relative to the
    // folder that holds the link.
    EXPECT_TRUE(read_file(m_folder / "pictures" / "target.svg").starts_with("<?xml"));

    const ToolRun loop =
        run_tool({"--diagram", in_folder("loop-a.svg"), "--batch"}, "RGB CMY 1 1 1\n");
    EXPECT_EQ(loop.status, 2);
    EXPECT_EQ(loop.out, "");
    // The loop gives ELOOP, and the tool reports it as a write failure before converting anything.
    EXPECT_TRUE(loop.err.ends_with(": Too many levels of symbolic links\n")) << loop.err;
    // No target.svg appears in the top folder, and the links are still there.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"first.svg", "loop-a.svg", "loop-b.svg", "pictures"}));
}

// A replaced file keeps its owner and group, where the user may give it away, with its mode.
TEST_F(DiagramOption, AReplacedFileKeepsItsOwner)
{
    // Only the root user may change a file's owner, so the test is skipped for other users.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    const std::string path = in_folder("theirs.svg");
    write_file(path, "old");
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);

    EXPECT_EQ(run_tool({"--diagram", path, "RGB", "RGB", "1", "2", "3"}).status, 0);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_TRUE(read_file(path).starts_with("<?xml"));
    EXPECT_EQ(status.st_uid, nobody);
    EXPECT_EQ(status.st_gid, nobody);
    // The mask 07777 keeps the permission bits together with the setuid, setgid and sticky bits,
    // so the check also shows that no special bit was added.
    EXPECT_EQ(status.st_mode & 07777, 0600U);
}

}  // namespace
}  // namespace tintora
