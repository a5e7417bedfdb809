#pragma once

#include "cli/batch/batch_options.hpp"
#include "cli/batch/byte_stream.hpp"
#include "cli/batch/line_reader.hpp"
#include "cli/requests/difference.hpp"
#include "cli/requests/padded_line.hpp"
#include "cli/requests/request.hpp"
#include "conversion/cycle.hpp"
#include "text/hex_colour.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora::cli {

// A converted colour as a chromaticity diagram takes it.
struct KeptColour {
    colorimetry::Chromaticity xy;
    text::RgbBytes sample;
};

// A run of consecutive input lines, converted as one piece of work: the lines, read straight
// into the block's run by the reading thread (run()), and what they give: their rows and their
// diagnostics, each in input order, how many lines there were, and how many were converted and
// rejected. Blocks are reused: clear() keeps the memory.
class Block {
public:
    // A block whose run holds `capacity` bytes of lines.
    explicit Block(std::size_t capacity) : m_run(capacity) {}

    void clear();
    [[nodiscard]] LineRun& run() { return m_run; }

    // Converts every line of the run, numbered from 1 within it: skips blank and comment lines
    // and a byte-order mark at the start of the input's first line, writes a row per converted
    // line to rows() and a diagnostic per rejected one to diagnostics(); keeps the colours for
    // the options' diagram.
    void convert(const BatchOptions& options);

    // Converts one line at once, as convert() converts each line, but its row goes straight to
    // `rows` (the one-thread batch, whose lines come one by one from its reader). Its
    // diagnostic, its counts and its colour are kept as convert() keeps them.
    void convert_line(const Line& line, const BatchOptions& options, OutputBuffer& rows);

    [[nodiscard]] std::string_view rows() const { return {m_rows.data(), m_rows_used}; }
    // The lines converted so far: the run's, or those of convert_line().
    [[nodiscard]] std::uint64_t line_count() const { return m_line_count; }
    [[nodiscard]] std::uint64_t converted() const { return m_converted; }
    [[nodiscard]] std::uint64_t rejected() const { return m_rejected; }
    // The converted colours, in input order, when the rules keep them.
    [[nodiscard]] const std::vector<KeptColour>& colours() const { return m_colours; }

    // Appends the diagnostics, in input order, each naming its line as
    //   tintora-convert: line 7: unknown source system: "HSL"
    // with the line's number counted `lines_before` on from the block's own numbers.
    void append_diagnostics(std::string& text, std::uint64_t lines_before) const;

private:
    struct Diagnostic {
        std::uint64_t number;  // the line's, as the block numbers its lines
        std::string reason;
    };
    // The text of a line that carries a request: nothing for a line too long (its diagnostic
    // kept), blank or a comment; a byte-order mark at the start of the input left out.
    [[gnu::noinline]] std::optional<PaddedLine> content(const Line& line,
                                                        const BatchOptions& options);
    // The request of a line (a Request or a DifferenceRequest); false when it has none, or was
    // refused and its diagnostic kept.
    template <typename AnyRequest>
    [[gnu::always_inline]] inline bool read(const Line& line, const BatchOptions& options,
                                            AnyRequest& request);
    // The request of a line's text that is not read a word at a time: split into fields and
    // read the long way, or refused with its diagnostic kept. Out of line, as few lines come here.
    template <typename AnyRequest>
    [[gnu::noinline]] bool read_long_way(PaddedLine text, std::uint64_t number,
                                         const BatchOptions& options, AnyRequest& request);
    // Reads a line and, if it gives a request, writes its row at room() (which is asked only
    // then, for max_row_length characters): the end of the row, or nullptr for a line with none.
    template <typename Room>
    const char* write_line(const Line& line, const BatchOptions& options, Room room);
    // Room for a row behind the rows so far, and the end of the row written there.
    char* row_space();
    void commit_row(const char* end);
    [[gnu::always_inline]] inline conversion::CycleResult
    convert_request(const Request& request, const BatchOptions& options);
    void reject(std::uint64_t number, std::string_view reason);

    LineRun m_run;
    std::vector<char> m_rows;  // rows in [0, m_rows_used); room for one more row behind them
    std::size_t m_rows_used = 0;
    std::vector<Diagnostic> m_diagnostics;
    std::size_t m_diagnostics_used = 0;  // the rest are kept for their memory
    std::vector<KeptColour> m_colours;
    std::uint64_t m_line_count = 0;
    std::uint64_t m_converted = 0;
    std::uint64_t m_rejected = 0;
};

}  // namespace tintora::cli
