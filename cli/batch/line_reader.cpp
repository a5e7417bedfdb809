#include "cli/batch/line_reader.hpp"

#include <algorithm>
#include <cstring>

namespace tintora::cli {
namespace {

// The place after the last line break among the first `size` bytes, or 0 without one.
std::size_t after_last_break(const char* bytes, std::size_t size)
{
    for (std::size_t i = size; i > 0; --i) {
        if (bytes[i - 1] == '\n') {
            return i;
        }
    }
    return 0;
}

}  // namespace

std::size_t RunReader::mark_allowance(const LineRun& run, std::size_t whole) const
{
    if (m_started || whole != 0) {
        return 0;  // not the input's first line
    }
    const std::size_t read = std::min(run.m_size, input_mark.size());
    return input_mark.starts_with(std::string_view(run.m_bytes.data(), read)) ? input_mark.size()
                                                                              : 0;
}

LineRun::LineRun(std::size_t capacity) : m_bytes(capacity + PaddedLine::padding) {}

RunReader::RunReader(ByteSource& source, std::size_t max_length)
    : m_source(source), m_max_length(max_length)
{
}

void RunReader::cut(LineRun& run, std::size_t whole)
{
    m_rest.assign(run.m_bytes.data() + whole, run.m_size - whole);
    run.m_size = whole;
}

bool RunReader::next(LineRun& run)
{
    run.m_size = 0;
    run.m_starts_input = !m_started;
    run.m_too_long_line = false;
    if (m_too_long) {
        // The line that was too long to be held, on its own.
        m_too_long = false;
        m_started = true;
        run.m_too_long_line = true;
        return true;
    }
    std::memcpy(run.m_bytes.data(), m_rest.data(), m_rest.size());
    run.m_size = m_rest.size();
    m_rest.clear();
    // Where the lines of the run end: after its last line break.
    std::size_t whole = after_last_break(run.m_bytes.data(), run.m_size);
    for (;;) {
        const std::size_t room = run.capacity() - run.m_size;
        if (whole != 0 && (room == 0 || m_at_end || !m_source.ready())) {
            // Whole lines, and the run is full or the input would make the next read wait.
            cut(run, whole);
            break;
        }
        if (m_at_end) {
            if (run.m_size == 0 || !m_source.error().empty()) {
                // Nothing more, or a read failed: the start of a line it cut off is no line.
                run.m_size = 0;
                return false;
            }
            // The last line has no line break: one behind it, in the padding, ends it.
            run.m_bytes[run.m_size++] = '\n';
            break;
        }
        char* const end = run.m_bytes.data() + run.m_size;
        const std::size_t got = m_source.read(end, room);
        m_at_end = got == 0;
        if (m_skipping) {
            // The rest of a too-long line handed out already: dropped up to its line break.
            const auto* newline = static_cast<const char*>(std::memchr(end, '\n', got));
            if (newline == nullptr) {
                continue;
            }
            m_skipping = false;
            const std::size_t after = static_cast<std::size_t>(newline + 1 - end);
            std::memmove(run.m_bytes.data(), newline + 1, got - after);
            run.m_size = got - after;
            whole = after_last_break(run.m_bytes.data(), run.m_size);
            continue;
        }
        run.m_size += got;
        if (const std::size_t last = after_last_break(end, got); last != 0) {
            whole = static_cast<std::size_t>(end - run.m_bytes.data()) + last;
        }
        if (run.m_size - whole > m_max_length + 1 + mark_allowance(run, whole)) {
            // The line after the whole ones is too long even if a "\r" ends it: its bytes so far
            // are dropped, the rest is skipped, and it is handed out as a run of its own.
            run.m_size = whole;
            m_skipping = true;
            m_too_long = true;
            if (whole == 0) {
                m_started = true;
                m_too_long = false;
                run.m_too_long_line = true;
                return true;
            }
            break;
        }
    }
    m_started = true;
    return true;
}

LineReader::LineReader(ByteSource& source, std::size_t max_length, std::size_t buffer_size)
    : m_max_length(max_length), m_reader(source, max_length),
      m_run(std::max(buffer_size, LineRun::min_capacity(max_length))), m_cursor(m_run, max_length)
{
}

bool LineReader::next_run()
{
    m_numbered += m_cursor.count();
    if (!m_reader.next(m_run)) {
        return false;
    }
    m_cursor = LineCursor(m_run, m_max_length);
    return true;
}

}  // namespace tintora::cli
