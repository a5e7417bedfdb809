/*
 * Reads the command line into a Command, then runs one of its modes: the help or version text, one
 * conversion, one colour difference, or a batch of either. When --diagram is given, run creates
 * the diagram file and checks it against the standard streams before any conversion. The
 * conversion adds each converted colour's chromaticity to the drawing, and finish_diagram writes
 * the file only after the conversion and its output went well. Every path ends in one of
 * exit_converted, exit_rejected or exit_usage.
 */
#include "cli/tool/command_line.hpp"

#include "cli/batch/batch.hpp"
#include "cli/batch/program.hpp"
#include "cli/requests/difference.hpp"
#include "cli/requests/hex_request.hpp"
#include "cli/requests/request.hpp"
#include "cli/tool/result_text.hpp"
#include "conversion/cycle.hpp"
#include "conversion/systems.hpp"
#include "diagram/chromaticity_diagram.hpp"
#include "posix/atomic_file.hpp"
#include "posix/file_descriptor.hpp"
#include "text/number_text.hpp"
#include "text/quote.hpp"
#include "tintora/version.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tintora::cli {
namespace {

// What parse_arguments read from the arguments. Flags only ever turn on, or off for checked, so
// repeating one changes nothing. A second --jobs overrides the first, and a second --diagram is
// refused.
struct Command {
    bool help = false;
    bool version = false;
    bool batch = false;
    bool difference = false;  // --difference: two colours and how far apart they are
    // True unless --unchecked was given. It is passed on to the readers of requests and
    // differences and to run_batch.
    bool checked = true;
    unsigned jobs = 0;                        // 0: as many as default_jobs() gives
    std::optional<std::string_view> diagram;  // --diagram FILE
    // Views into the argument texts, which must outlive the Command. Operands and options may come
    // in any order, and operands keep their order.
    std::vector<std::string_view> operands;
};

// --diagram FILE: the file, made ready before any conversion, and what is drawn into it.
struct DiagramOutput {
    // Created in run before any conversion; finish_diagram commits to it.
    std::unique_ptr<posix::AtomicFile> file;
    diagram::ChromaticityDiagram drawing;
};

// The N of "--jobs N": a whole number from 1 to max_jobs, written plainly.
std::optional<unsigned> jobs_from_text(std::string_view text)
{
    // from_chars for an unsigned type takes no sign and no leading blanks, so "+4", " 4" and "-1"
    // all fail.
    unsigned jobs = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // The text must be read to its end, so "4x" stops at 'x' and is refused. A value too large for
    // unsigned sets ec, and "0" fails jobs < 1.
    if (ec != std::errc{} || end != text.data() + text.size() || jobs < 1 || jobs > max_jobs) {
        return std::nullopt;
    }
    return jobs;
}

// Options are whole arguments, but for the N of --jobs and the FILE of --diagram, which are the
// next argument or follow "="; "--" ends them. An argument that starts with "-" and reads as a
// number ("-20" for a*) is an operand, and so is "-" (standard input).
bool parse_arguments(std::span<const std::string_view> args, Command& command, std::string& problem)
{
    // Set by a bare "--"; every later argument is then an operand, even "--help".
    bool options_ended = false;
    // Set by a bare "--diagram"; the next argument is its FILE, whatever it looks like.
    bool diagram_file_next = false;
    for (auto it = args.begin(); it != args.end(); ++it) {
        const std::string_view arg = *it;
        // Taken before any other test, so "--diagram --help" names a file called "--help" rather
        // than asking for help.
        if (diagram_file_next) {
            command.diagram = arg;
            diagram_file_next = false;
        } else if (options_ended || arg == "-" || !arg.starts_with('-') ||
                   text::parse_number(arg)) {
            // The operand test comes before the option names are matched, so any argument that
            // reads as a number is never taken as an option.
            command.operands.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg == "--help" || arg == "-h") {
            command.help = true;
        } else if (arg == "--version") {
            command.version = true;
        } else if (arg == "--batch") {
            command.batch = true;
        } else if (arg == "--difference") {
            command.difference = true;
        } else if (arg == "--unchecked") {
            command.checked = false;
        } else if (arg == "--jobs" || arg.starts_with("--jobs=")) {
            // "--jobs" takes the next argument as its value. "--jobs=N" takes the text after the
            // seven bytes of "--jobs=", so "--jobs=" alone gives an empty value, which
            // jobs_from_text refuses.
            const bool separate = arg == "--jobs";
            if (separate && std::next(it) == args.end()) {
                problem = "--jobs needs a number of threads";
                return false;
            }
            // The pre-increment moves the loop past the value, so the value is not read again as
            // an argument.
            const std::string_view value = separate ? *++it : arg.substr(7);
            const std::optional<unsigned> jobs = jobs_from_text(value);
            if (!jobs) {
                problem = "--jobs takes a whole number from 1 to " + std::to_string(max_jobs) +
                          ", not " + text::quote_text(value);
                return false;
            }
            command.jobs = *jobs;
        } else if (arg == "--diagram" || arg.starts_with("--diagram=")) {
            if (command.diagram || diagram_file_next) {
                problem = "--diagram given twice";
                return false;
            }
            diagram_file_next = arg == "--diagram";
            if (!diagram_file_next) {
                // Everything after the first '=' is the file name, so "--diagram=a=b" names the
                // file "a=b".
                command.diagram = arg.substr(arg.find('=') + 1);
            }
        } else {
            problem = "unknown option " + text::quote_text(arg);
            return false;
        }
    }
    // Help and version return before the checks on operands and the diagram, so "--help 1 2"
    // succeeds. An unknown option has already failed in the loop above.
    if (command.help || command.version) {
        return true;
    }
    // A bare --diagram was the last argument.
    if (diagram_file_next) {
        problem = "--diagram needs a FILE";
        return false;
    }
    // An empty "--diagram=" and "-" are refused; the diagram cannot go to standard output.
    if (command.diagram && (command.diagram->empty() || *command.diagram == "-")) {
        problem = "--diagram needs a file name, not " + text::quote_text(*command.diagram);
        return false;
    }
    if (command.difference && command.diagram) {
        problem = "--diagram does not work with --difference: the diagram shows conversions";
        return false;
    }
    // Without --batch, difference_one counts the colours' fields once it reads them.
    if (command.difference && !command.batch) {
        // Two colours; whether their fields are in the right number shows once they are read.
        return true;
    }
    if (!command.batch && !command.operands.empty() && names_hex_source(command.operands[0])) {
        // HEX TARGET COLOUR; what follows the colour is refused with the colour's other faults.
        if (command.operands.size() < hex_request_fields) {
            problem = "expected HEX TARGET #RRGGBB, found " +
                      std::to_string(command.operands.size()) + " operands";
            return false;
        }
        return true;
    }
    // With --batch, zero operands or "-" means standard input, and one operand is the file to
    // read.
    if (command.batch && command.operands.size() > 1) {
        problem = "--batch takes at most one FILE, found " +
                  std::to_string(command.operands.size()) + " operands";
        return false;
    }
    // For example, "HSV RGB 30 100 100" is five operands and passes this check; "HSV RGB 30 100"
    // fails with "found 4 operands".
    if (!command.batch && command.operands.size() != request_fields) {
        problem = "expected SOURCE TARGET V1 V2 V3 or --batch [FILE], found " +
                  std::to_string(command.operands.size()) + " operands";
        return false;
    }
    return true;
}

// Draws the diagram into its file, once the conversion has gone well. A failure is reported and
// makes the status exit_usage; the file then keeps what it held.
int finish_diagram(int status, DiagramOutput* diagram, bool construction, const Command& command,
                   const StandardStreams& streams)
{
    // exit_usage means the output failed or the input could not be read. The atomic file is then
    // never committed, and the old file stays as it was.
    if (diagram == nullptr || status == exit_usage) {
        return status;
    }
    std::string problem;
    // construction is true from convert_one and false from convert_batch, and the flag goes to
    // svg(). A commit failure turns even exit_rejected into exit_usage.
    if (!diagram->file->commit(diagram->drawing.svg(construction), problem)) {
        streams.err.write(std::string(program_name) + ": cannot write " +
                          text::quote_text(*command.diagram) + ": " + problem + '\n');
        return exit_usage;
    }
    return status;
}

int convert_one(const Command& command, const StandardStreams& streams, DiagramOutput* diagram)
{
    // fields_of builds the fields from the operands as they are. Range tests run only when
    // command.checked is set.
    const std::variant<Request, Rejection> read =
        read_request(fields_of(command.operands), command.checked);
    if (const auto* rejection = std::get_if<Rejection>(&read)) {
        // Nothing to draw: the diagram file is left as it was. A refusal that cannot be told is
        // output lost.
        const bool said =
            streams.err.write(std::string(program_name) + ": " + describe(*rejection) + '\n');
        // A refusal is exit_rejected only if its message was written; a lost message counts as a
        // usage failure.
        return said ? exit_rejected : exit_usage;
    }
    const Request& request = std::get<Request>(read);
    const auto [k1, l1, m1] = request.values;
    const conversion::CycleResult result =
        conversion::run_cycle(request.source, request.target, k1, l1, m1);
    if (diagram != nullptr) {
        // The colour is added before the result is written. If the write fails, exit_usage returns
        // without finish_diagram, so the drawing is never saved.
        diagram->drawing.add(result.xy, result.sample);
    }
    const std::string text = result_text(request, result);
    if (!streams.out.write(text)) {
        streams.err.write(std::string(program_name) +
                          ": cannot write the result: " + streams.out.error() + '\n');
        return exit_usage;
    }
    return finish_diagram(exit_converted, diagram, true, command, streams);
}

// --difference for one pair of colours, given as the operands.
int difference_one(const Command& command, const StandardStreams& streams)
{
    const auto read = read_difference(fields_of(command.operands), command.checked);
    if (const auto* rejection = std::get_if<Rejection>(&read)) {
        // A wrong number of operands is a usage error, reported with the --help hint. In that case
        // rejection->field holds the count shown in the message.
        const bool usage = rejection->kind == Rejection::Kind::difference_field_count;
        const std::string reason =
            usage ? "expected two colours, SOURCE V1 V2 V3 or HEX #RRGGBB each, found " +
                        std::to_string(rejection->field) + " operands\nTry '" +
                        std::string(program_name) + " --help'."
                  : describe(*rejection);
        const bool said = streams.err.write(std::string(program_name) + ": " + reason + '\n');
        // Any other refusal is exit_rejected, unless its message could not be written.
        return usage || !said ? exit_usage : exit_rejected;
    }
    const std::string text = difference_text(difference_of(std::get<DifferenceRequest>(read)));
    if (!streams.out.write(text)) {
        streams.err.write(std::string(program_name) +
                          ": cannot write the result: " + streams.out.error() + '\n');
        return exit_usage;
    }
    return exit_converted;
}

int convert_batch(const Command& command, const StandardStreams& streams, DiagramOutput* diagram)
{
    // No operand, or "-", reads the batch from standard input.
    const bool from_stdin = command.operands.empty() || command.operands[0] == "-";
    std::optional<posix::FileDescriptor> file;
    std::optional<FileSource> file_source;
    if (!from_stdin) {
        const std::string path(command.operands[0]);
        // Checked before the input is opened. Committing the diagram would replace the input file
        // with the drawing.
        if (diagram != nullptr && diagram->file->is_same_file(path)) {
            streams.err.write(std::string(program_name) + ": the diagram would replace the input " +
                              text::quote_text(path) + '\n');
            return exit_usage;
        }
        // O_CLOEXEC keeps the descriptor from passing to programs started elsewhere in the
        // process. The FileDescriptor owns it and closes it.
        file.emplace(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        // A negative descriptor means open failed; errno still holds the reason for strerror.
        if (file->get() < 0) {
            streams.err.write(std::string(program_name) + ": cannot open " +
                              text::quote_text(path) + ": " + std::strerror(errno) + '\n');
            return exit_usage;
        }
        // file_source reads through file's descriptor. It is declared after file, so it is
        // destroyed first and never reads a closed descriptor.
        file_source.emplace(file->get());
    }
    // Results and diagnostics go through buffers. run_batch reports failed writes in the summary,
    // not at the point of the write.
    OutputBuffer out(streams.out);
    OutputBuffer err(streams.err, 4096);
    // A jobs value of 0, meaning --jobs was not given, becomes default_jobs(). The drawing is
    // handed over only when --diagram was given.
    const BatchSummary summary =
        run_batch(from_stdin ? streams.in : *file_source, out, err,
                  {.checked = command.checked,
                   .difference = command.difference,
                   .jobs = command.jobs != 0 ? command.jobs : default_jobs(),
                   .diagram = diagram != nullptr ? &diagram->drawing : nullptr});
    // A diagnostic that could not be written is output lost, as a row would be.
    if (summary.input_failed || summary.output_failed || summary.diagnostics_lost) {
        return exit_usage;
    }
    // One refused line makes the status exit_rejected. The diagram is still committed then,
    // holding the lines that did convert.
    return finish_diagram(summary.rejected == 0 ? exit_converted : exit_rejected, diagram, false,
                          command, streams);
}

}  // namespace

std::string help_text()
{
    std::string text =
        "Usage: tintora-convert [--unchecked] [--diagram FILE] SOURCE TARGET V1 V2 V3\n"
        "       tintora-convert [--diagram FILE] HEX TARGET #RRGGBB\n"
        "       tintora-convert [--unchecked] [--jobs N] [--diagram FILE] --batch [FILE]\n"
        "       tintora-convert [--unchecked] --difference COLOUR COLOUR\n"
        "       tintora-convert [--unchecked] [--jobs N] --difference --batch [FILE]\n"
        "       tintora-convert --help | --version\n"
        "\n"
        "Converts colours between colour systems under the D65 white and shows the target\n"
        "values, the sample colour, the dominant wavelength, the excitation purity and\n"
        "whether the colour was fitted into the sRGB gamut; or shows how far apart two\n"
        "colours are.\n"
        "\n"
        "SOURCE and TARGET: a system name in any letter case, or its number:\n";
    // One row per system, with its number, its name and the three value letters with their ranges.
    for (const conversion::ColourSystem& row : conversion::all_systems) {
        std::string line = "  " + std::to_string(row.number) + "  " + std::string(row.name);
        // Pads the number and name to a column of 14 bytes. For example, "  1  RGB" is 8 bytes and
        // gains 6 blanks; a longer text would be cut.
        line.resize(14, ' ');
        for (std::size_t i = 0; i < 3; ++i) {
            // A comma goes only between values, not before the first, giving "R 0..255, G ..." in
            // the form that range_text gives.
            line += i == 0 ? "" : ", ";
            line += row.letters[i];
            line += " ";
            line += conversion::range_text(row, i);
        }
        text += line + '\n';
    }
    text +=
        "Lab and Luv name L*a*b* and L*u*v*; LCh and LChab name LCh(ab), LChuv LCh(uv), the\n"
        "polar forms (chroma and hue in degrees) of L*a*b* and L*u*v*. Yxy takes x and y\n"
        "times 100. Values outside their ranges are refused. A grey shows the hue 0.\n"
        "HEX, a source only, takes one value: a hex colour #rrggbb, rrggbb, #rgb or rgb (any\n"
        "letter case; #rgb is #rrggbb). It is the sRGB colour with those bytes and is shown as\n"
        "that RGB colour.\n"
        "\n"
        "  --batch [FILE]  convert one colour a line, SOURCE TARGET V1 V2 V3 separated by\n"
        "                  blanks, tabs or a comma, from FILE or standard input (\"-\" or no\n"
        "                  FILE); write tab-separated results with a header line. Blank lines\n"
        "                  and lines starting with # are skipped; lines may be " +
        std::to_string(LineReader::default_max_length) +
        " bytes long.\n"
        "                  A bad line is reported on standard error and skipped. A line may\n"
        "                  also be HEX TARGET #RRGGBB. The columns: source target v1 v2 v3\n"
        "                  (the line's systems and values), K2 L2 M2 (the target's three\n"
        "                  values: K, L, M the first, second and third, 2 the target), u v\n"
        "                  (u' and v' times 100, L*u*v* and LCh(uv) targets only), hex,\n"
        "                  dw (dominant wavelength, nm), purity, fitted (0 or 1).\n"
        "  --difference    how far apart two colours are: CIE76, CIE94 (graphic arts, the\n"
        "                  first colour the reference) and CIEDE2000, four decimals each.\n"
        "                  A COLOUR is SOURCE V1 V2 V3, or HEX #RRGGBB; each is taken to\n"
        "                  L*a*b* first. With --batch, one pair a line, and rows of the two\n"
        "                  colours' L*a*b* and the three differences: L1 a1 b1 L2 a2 b2\n"
        "                  cie76 cie94 ciede2000.\n"
        "  --jobs N        convert a batch on N threads, from 1 to " +
        std::to_string(max_jobs) +
        " (default: one for each\n"
        "                  core); the output is the same, in input order\n"
        "  --diagram FILE  also draw the CIE 1931 xy chromaticity diagram into FILE, an SVG:\n"
        "                  the spectral locus, the sRGB gamut, the D65 white and each\n"
        "                  converted colour as a dot in its sample colour; for one colour the\n"
        "                  line from the white through it to its dominant wavelength. Beyond\n"
        "                  " +
        std::to_string(diagram::ChromaticityDiagram::max_exact_dots) +
        " dots, one dot per occupied cell of 0.01 by 0.01, in the first\n"
        "                  colour that fell into it. FILE is replaced whole at the end, or not\n"
        "                  at all; a FILE that cannot be written stops before any conversion.\n"
        "                  Not with --difference.\n"
        "  --unchecked     skip the range test (the values must still be numbers)\n"
        "  --help          show this text\n"
        "  --version       show the version\n"
        "\n"
        "Exit status: 0 when every colour was converted, 1 when some colour was refused,\n"
        "2 for a usage error or a file that could not be read or written.\n"
        "\n"
        "Examples:\n"
        "  tintora-convert HSV RGB 30 100 100\n"
        "  tintora-convert HEX Lab '#ff8000'\n"
        "  tintora-convert RGB LCh 255 128 0\n"
        "  printf 'hex luv 66cc66\\nRGB CMY 1 1 1\\n' | tintora-convert --batch\n"
        "  tintora-convert --difference Lab 50 2.6772 -79.7751 Lab 50 0 -82.7485\n"
        "  tintora-convert --difference HEX '#ff8000' RGB 255 128 10\n"
        "  tintora-convert --diagram orange.svg HEX Lab '#ff8000'\n"
        "  tintora-convert --diagram colours.svg --batch colours.txt\n";
    return text;
}

int run(std::span<const std::string_view> args, const StandardStreams& streams)
{
    Command command;
    std::string problem;
    // Every parse failure gets the same ending, the hint to run --help.
    if (!parse_arguments(args, command, problem)) {
        streams.err.write(std::string(program_name) + ": " + problem + "\nTry '" +
                          std::string(program_name) + " --help'.\n");
        return exit_usage;
    }
    if (command.help || command.version) {
        // --help wins when both --help and --version are given.
        const std::string text =
            command.help ? help_text()
                         : std::string(program_name) + " " + std::string(tintora::version) + '\n';
        // A help or version text that cannot be written is a usage failure, so the exit status
        // shows the lost output.
        if (!streams.out.write(text)) {
            streams.err.write(std::string(program_name) + ": cannot write the " +
                              (command.help ? "help text: " : "version: ") + streams.out.error() +
                              '\n');
            return exit_usage;
        }
        return exit_converted;
    }
    std::unique_ptr<DiagramOutput> diagram;
    // Creating the file here means a bad path stops the run before any line of input is read or
    // any result is written.
    if (command.diagram) {
        // Before any conversion: a path that cannot be written is a usage error.
        std::string problem;
        std::unique_ptr<posix::AtomicFile> file =
            posix::AtomicFile::create(std::string(*command.diagram), problem);
        if (!file) {
            streams.err.write(std::string(program_name) + ": cannot write " +
                              text::quote_text(*command.diagram) + ": " + problem + '\n');
            return exit_usage;
        }
        // Nor may it be what the tool reads or writes besides: replacing that file would lose
        // the input, or the rows and messages written into it.
        const std::pair<const char*, std::optional<posix::FileIdentity>> streams_open[] = {
            {"standard input", streams.in.identity()},
            {"standard output", streams.out.identity()},
            {"standard error", streams.err.identity()}};
        for (const auto& [name, identity] : streams_open) {
            if (identity && file->is_same_file(*identity)) {
                streams.err.write(std::string(program_name) + ": the diagram would replace the " +
                                  name + " " + text::quote_text(*command.diagram) + '\n');
                return exit_usage;
            }
        }
        // The drawing starts empty; convert_one or run_batch fills it.
        diagram = std::make_unique<DiagramOutput>(DiagramOutput{std::move(file), {}});
    }
    // --batch is tested first, so "--difference --batch" reaches convert_batch, which passes the
    // difference flag on to run_batch.
    if (command.batch) {
        return convert_batch(command, streams, diagram.get());
    }
    return command.difference ? difference_one(command, streams)
                              : convert_one(command, streams, diagram.get());
}

}  // namespace tintora::cli
