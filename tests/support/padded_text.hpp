#pragma once

#include "cli/requests/padded_line.hpp"

#include <cstddef>
#include <memory>
#include <string_view>

namespace tintora::test_support {

// A copy of a text in an allocation of exactly its size and the padding, zeros: what a test,
// a benchmark or a fuzz target hands to a reader of padded lines.
class PaddedText {
public:
    // The padding holds `past_end` and zeros after it (at most `padding` bytes of it); its first
    // byte is made a line break unless it is one or NUL, as a padded line's reader relies on.
    explicit PaddedText(std::string_view text, std::string_view past_end = {})
        : m_bytes(new char[text.size() + cli::PaddedLine::padding]()), m_size(text.size())
    {
        text.copy(m_bytes.get(), text.size());
        past_end.copy(m_bytes.get() + text.size(), cli::PaddedLine::padding);
        const char first = m_bytes[text.size()];
        if (first != '\n' && first != '\r' && first != '\0') {
            m_bytes[text.size()] = '\n';
        }
    }
    [[nodiscard]] cli::PaddedLine line() const noexcept
    {
        return cli::PaddedLine::within_padded_memory(std::string_view(m_bytes.get(), m_size));
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
};

}  // namespace tintora::test_support
