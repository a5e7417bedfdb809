#include "cli/batch/line_reader.hpp"

#include <algorithm>
#include <cstring>

namespace tintora::cli {

LineReader::LineReader(ByteSource& source, std::size_t max_length, std::size_t buffer_size)
    : m_source(source), m_max_length(max_length),
      m_buffer(std::max(buffer_size, max_length + 2) + PaddedLine::padding)
{
}

// Moves the unread bytes to the front and reads more behind them; false at the end of input.
bool LineReader::fill()
{
    if (m_at_end) {
        return false;
    }
    const std::size_t pending = m_end - m_begin;
    if (m_begin != 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, pending);
        m_begin = 0;
        m_end = pending;
    }
    const std::size_t room = m_buffer.size() - PaddedLine::padding - m_end;
    const std::size_t got = m_source.read(m_buffer.data() + m_end, room);
    m_end += got;
    m_at_end = got == 0;
    return got != 0;
}

bool LineReader::next(Line& line)
{
    for (;;) {
        const char* const first = m_buffer.data() + m_begin;
        const std::size_t pending = m_end - m_begin;
        const auto* newline = static_cast<const char*>(std::memchr(first, '\n', pending));
        std::string_view text;
        if (newline != nullptr) {
            text = std::string_view(first, static_cast<std::size_t>(newline - first));
            m_begin += text.size() + 1;
            if (m_skipping) {
                m_skipping = false;  // the end of a too-long line, handed out already
                continue;
            }
        } else if (m_skipping) {
            m_begin = m_end = 0;
            if (!fill()) {
                return false;
            }
            continue;
        } else if (pending > m_max_length + 1) {
            // Too long even if a "\r" ends it: hand it out now, skip the rest of it.
            m_begin = m_end = 0;
            m_skipping = true;
            line = {PaddedLine(), ++m_number, true};
            return true;
        } else if (fill()) {
            continue;
        } else if (m_end == m_begin) {
            return false;
        } else {
            // The last line has no line break. fill() may have moved it to the front. A line
            // break behind it, in the padding, ends it as the others are ended.
            text = std::string_view(m_buffer.data() + m_begin, m_end - m_begin);
            m_buffer[m_end] = '\n';
            m_begin = m_end;
        }
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        ++m_number;
        if (text.size() > m_max_length) {
            line = {PaddedLine(), m_number, true};
        } else {
            line = {PaddedLine::within_padded_memory(text), m_number, false};
        }
        return true;
    }
}

}  // namespace tintora::cli
