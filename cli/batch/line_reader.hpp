#pragma once

#include "cli/batch/byte_stream.hpp"
#include "cli/requests/padded_line.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tintora::cli {

// One input line, without its line break ("\n" or "\r\n").
struct Line {
    PaddedLine text;       // empty when too_long; lives as long as the memory it was read into
    std::uint64_t number;  // 1 for the first line (of the input, or of a run: see LineRun)
    bool too_long;         // longer than the reader's maximum; its text was dropped
    bool first = false;    // the input's first line, which a byte-order mark may start
};

// The UTF-8 byte-order mark that may start the input. It is no part of the first line's length.
inline constexpr std::string_view input_mark = "\xEF\xBB\xBF";

// A run of whole input lines, read straight into memory of its own: the lines' bytes, each line
// with its line break (a last line of the input without one is given one), and the padding of a
// line behind them. Or a single line too long to be held, whose bytes were dropped.
class LineRun {
public:
    // Room for `capacity` bytes of lines.
    explicit LineRun(std::size_t capacity);
    // The least capacity for lines of `max_length` bytes: the longest line, a byte-order mark
    // before it and "\r\n".
    static constexpr std::size_t min_capacity(std::size_t max_length)
    {
        return max_length + input_mark.size() + 2;
    }

    [[nodiscard]] std::size_t capacity() const { return m_bytes.size() - PaddedLine::padding; }
    // The lines' bytes.
    [[nodiscard]] std::string_view bytes() const { return {m_bytes.data(), m_size}; }
    [[nodiscard]] bool empty() const { return m_size == 0 && !m_too_long_line; }
    // Whether the run starts the input: its first line is the input's first.
    [[nodiscard]] bool starts_input() const { return m_starts_input; }
    // Whether the run is a single line too long to be held.
    [[nodiscard]] bool too_long_line() const { return m_too_long_line; }

private:
    friend class RunReader;
    friend class LineCursor;
    std::vector<char> m_bytes;
    std::size_t m_size = 0;
    bool m_starts_input = false;
    bool m_too_long_line = false;
};

// The lines of a run, one at a time, numbered from 1 within it; a line longer than `max_length`
// comes as too_long. Their texts live as long as the run's bytes.
class LineCursor {
public:
    LineCursor(const LineRun& run, std::size_t max_length)
        : m_p(run.m_bytes.data()), m_end(m_p + run.m_size), m_max_length(max_length),
          m_mark(run.m_starts_input && run.bytes().starts_with(input_mark) ? input_mark.size() : 0),
          m_starts_input(run.m_starts_input), m_too_long_line(run.m_too_long_line)
    {
    }

    bool next(Line& line)
    {
        if (m_too_long_line) {
            m_too_long_line = false;
            line = {PaddedLine(), ++m_number, true, m_starts_input};
            return true;
        }
        if (m_p == m_end) {
            return false;
        }
        // Every line of a run ends in its line break.
        const auto* newline = static_cast<const char*>(std::memchr(m_p, '\n', m_end - m_p));
        std::string_view text(m_p, static_cast<std::size_t>(newline - m_p));
        m_p = newline + 1;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        ++m_number;
        const bool first = m_starts_input && m_number == 1;
        if (text.size() > m_max_length + (first ? m_mark : 0)) {
            line = {PaddedLine(), m_number, true, first};
        } else {
            line = {PaddedLine::within_padded_memory(text), m_number, false, first};
        }
        return true;
    }

    // Lines handed out so far.
    [[nodiscard]] std::uint64_t count() const { return m_number; }

private:
    const char* m_p;
    const char* m_end;
    std::size_t m_max_length;
    std::size_t m_mark;  // the byte-order mark's bytes that start the input in this run, or 0
    std::uint64_t m_number = 0;
    bool m_starts_input;
    bool m_too_long_line;
};

// Reads a byte stream into runs of whole lines, read straight into the run's memory: no line is
// copied but the piece of one that a run leaves for the next. A line longer than the maximum
// that a run cannot hold becomes a run of its own, too long, its bytes skipped up to the next
// line break; whatever the input, memory does not grow. Any byte other than "\n", NUL included,
// is part of a line; a last line without a line break still counts.
class RunReader {
public:
    explicit RunReader(ByteSource& source, std::size_t max_length);

    // Fills `run` with the next lines: as many whole lines as it holds, or, when the input would
    // make the next read wait (ByteSource::ready()), those read so far, so that they can be
    // converted before the wait. False at the end of the input, with nothing in `run`. The run
    // must hold at least LineRun::min_capacity(max_length) bytes.
    bool next(LineRun& run);

private:
    // Hands out the run's whole lines, keeping the rest of the last for the next run.
    void cut(LineRun& run, std::size_t whole);
    // The bytes the length of the line after the run's `whole` bytes may go over the maximum by:
    // those of a byte-order mark that starts the input, or of as much of one as is read yet.
    [[nodiscard]] std::size_t mark_allowance(const LineRun& run, std::size_t whole) const;

    ByteSource& m_source;
    std::size_t m_max_length;
    std::string m_rest;      // the start of a line that the last run could not end
    bool m_started = false;  // a run has been handed out
    bool m_at_end = false;
    bool m_skipping = false;  // inside a too-long line that was already handed out
    bool m_too_long = false;  // a too-long line is to be handed out next
};

// Splits a byte stream into lines, one at a time, from runs it reads into memory of its own
// (RunReader): lines are numbered from the input's first.
class LineReader {
public:
    // Lines up to this many bytes, not counting the line break, are handed out whole.
    static constexpr std::size_t default_max_length = 4096;
    static constexpr std::size_t default_buffer_size = 64 * 1024;

    // The buffer is made at least LineRun::min_capacity(max_length) bytes long, with the padding
    // of a line behind it.
    explicit LineReader(ByteSource& source, std::size_t max_length = default_max_length,
                        std::size_t buffer_size = default_buffer_size);

    // The next line; false at the end of the input. Its text lives until the next call.
    bool next(Line& line)
    {
        while (!m_cursor.next(line)) {
            if (!next_run()) {
                return false;
            }
        }
        line.number += m_numbered;
        return true;
    }

    [[nodiscard]] std::size_t max_length() const { return m_max_length; }

private:
    // Reads the next run; false at the end of the input.
    bool next_run();

    std::size_t m_max_length;
    RunReader m_reader;
    LineRun m_run;
    LineCursor m_cursor;           // over m_run
    std::uint64_t m_numbered = 0;  // lines of the runs before m_run
};

}  // namespace tintora::cli
