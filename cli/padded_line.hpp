#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string_view>

namespace tintora::cli {

// A line of batch input whose memory can be read for `padding` bytes past its end, the first of
// them a line break or NUL (the others are whatever lies there), so that a reader may take eight
// bytes at a time without looking where the line ends first: the byte after the line stops a run
// of digits or a name as a blank would. Only what keeps that promise hands one out: the line
// reader, whose lines end in their line break, or in one it puts behind the last; a block of
// lines, which keeps a line break behind each; and PaddedText, which owns a copy with them.
class PaddedLine {
public:
    static constexpr std::size_t padding = 8;

    // The empty line, readable for its padding like any other.
    PaddedLine() noexcept : m_text(empty_padding, 0) {}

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

    friend class LineReader;
    friend class Block;
    friend class PaddedText;
};

// A copy of a text in an allocation of exactly its size and the padding, zeros: what a test,
// a benchmark or a fuzz target hands to a reader of padded lines.
class PaddedText {
public:
    // The padding holds `past_end` and zeros after it (at most `padding` bytes of it); its first
    // byte is made a line break unless it is one or NUL, as a padded line's reader relies on.
    explicit PaddedText(std::string_view text, std::string_view past_end = {})
        : m_bytes(new char[text.size() + PaddedLine::padding]()), m_size(text.size())
    {
        text.copy(m_bytes.get(), text.size());
        past_end.copy(m_bytes.get() + text.size(), PaddedLine::padding);
        const char first = m_bytes[text.size()];
        if (first != '\n' && first != '\r' && first != '\0') {
            m_bytes[text.size()] = '\n';
        }
    }
    [[nodiscard]] PaddedLine line() const noexcept
    {
        return PaddedLine(std::string_view(m_bytes.get(), m_size));
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
};

}  // namespace tintora::cli
