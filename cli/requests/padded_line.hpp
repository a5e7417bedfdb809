#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

namespace tintora::cli {

// A line of batch input whose memory can be read for `padding` bytes past its end, the first of
// them a line break or NUL (the others are whatever lies there), so that a reader may take eight
// bytes at a time without looking where the line ends first: the byte after the line stops a run
// of digits or a name as a blank would.
class PaddedLine {
public:
    static constexpr std::size_t padding = 8;

    // The empty line, readable for its padding like any other.
    PaddedLine() noexcept : m_text(empty_padding, 0) {}

    // A text whose memory keeps that promise: `padding` readable bytes after its end, the first
    // of them a line break or NUL. Only what holds its lines so hands them out: the line reader,
    // whose lines end in their line break or in one it puts behind the last, and a block of
    // lines, which keeps a line break behind each.
    [[nodiscard]] static PaddedLine within_padded_memory(std::string_view text) noexcept
    {
        return PaddedLine(text);
    }

    [[nodiscard]] std::string_view text() const noexcept { return m_text; }
    [[nodiscard]] std::size_t size() const noexcept { return m_text.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_text.empty(); }
    operator std::string_view() const noexcept { return m_text; }

    // The line without its first `count` bytes: its end, and the padding behind it, stay.
    [[nodiscard]] PaddedLine without_prefix(std::size_t count) const noexcept
    {
        return PaddedLine(m_text.substr(count));
    }

    friend bool operator==(PaddedLine a, std::string_view b) noexcept { return a.m_text == b; }
    friend std::ostream& operator<<(std::ostream& out, PaddedLine line)
    {
        return out << line.m_text;
    }

private:
    explicit PaddedLine(std::string_view text) noexcept : m_text(text) {}

    static constexpr char empty_padding[padding] = {};
    std::string_view m_text;
};

}  // namespace tintora::cli
