#pragma once

#include "cli/batch/byte_stream.hpp"
#include "cli/requests/padded_line.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tintora::cli {

// One input line, without its line break ("\n" or "\r\n").
struct Line {
    PaddedLine text;       // empty when too_long; valid until the next call of next()
    std::uint64_t number;  // 1 for the first line
    bool too_long;         // longer than the reader's maximum; its text was dropped
};

// Splits a byte stream into lines, holding at most one buffer of fixed size: whatever the
// input, memory does not grow. A line longer than the maximum is handed out as too_long, its
// bytes skipped up to the next line break, and reading goes on after it. Any byte other than
// "\n", NUL included, is part of a line; a last line without a line break still counts.
class LineReader {
public:
    // Lines up to this many bytes, not counting the line break, are handed out whole.
    static constexpr std::size_t default_max_length = 4096;
    static constexpr std::size_t default_buffer_size = 64 * 1024;

    // The buffer is made at least max_length + 2 bytes long (the longest line and "\r\n"), with
    // the padding of a line behind it.
    explicit LineReader(ByteSource& source, std::size_t max_length = default_max_length,
                        std::size_t buffer_size = default_buffer_size);

    // The next line; false at the end of the input.
    bool next(Line& line);

    [[nodiscard]] std::size_t max_length() const { return m_max_length; }

private:
    bool fill();

    ByteSource& m_source;
    std::size_t m_max_length;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;  // unread bytes are m_buffer[m_begin, m_end)
    std::size_t m_end = 0;
    std::uint64_t m_number = 0;
    bool m_at_end = false;
    bool m_skipping = false;  // inside a too-long line that was already handed out
};

}  // namespace tintora::cli
