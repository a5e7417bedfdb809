#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// CSS text cut into tokens as CSS Syntax Level 3 (section 4) cuts it, as far as a colour needs:
// names with their escapes undone, numbers, percentages and dimensions, functions, hashes and
// the punctuation between them. Comments and whitespace separate tokens and are no tokens
// themselves. The text is taken as UTF-8 whatever its bytes: a byte that is no part of a
// well-formed sequence, and a NUL, stand for U+FFFD, as CSS's decoding and preprocessing make
// them.
namespace tintora::text {

enum class CssTokenKind : std::uint8_t {
    end,               // no more text
    ident,             // a name: red, none, from
    function,          // a name and "(": rgb(
    hash,              // "#" and a name: #ff8000 (the name without the "#")
    number,            // 12.5
    percentage,        // 12.5%
    dimension,         // a number and a unit: 30deg
    comma,             // ,
    slash,             // /
    close,             // )
    other,             // any other token: "(", "[", a string, a character such as "!" or "#"
    unclosed_comment,  // "/*" with no "*/" after it
};

// A name as CSS compares it: its code points, escapes undone ("r\67 b" is "rgb"), ASCII
// letters in lowercase. Every keyword, function and unit of a CSS colour is ASCII and has at
// most `capacity` characters, so only such names are kept.
class CssName {
public:
    static constexpr std::size_t capacity = 24;

    void append(char32_t code_point) noexcept;

    // The name, if it is ASCII and not longer than `capacity`; otherwise "\x80", which is no
    // name of CSS.
    [[nodiscard]] std::string_view text() const noexcept;
    // How many code points the name has.
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    // Whether every code point is a hex digit (0-9, a-f, A-F), as a hex colour's are.
    [[nodiscard]] bool all_hex() const noexcept { return m_all_hex; }

private:
    std::array<char, capacity> m_chars{};
    std::size_t m_size = 0;
    bool m_ascii = true;
    bool m_all_hex = true;
};

struct CssToken {
    CssTokenKind kind = CssTokenKind::end;
    std::size_t begin = 0;  // its bytes in the text: [begin, end)
    std::size_t end = 0;
    // A number, percentage or dimension: where its number ends ("12.5" of "12.5deg").
    std::size_t number_end = 0;
    // An ident, function or hash: its name; a dimension: its unit.
    CssName name;
};

class CssTokenizer {
public:
    explicit CssTokenizer(std::string_view text) noexcept : m_text(text) {}

    // The next token, whitespace and comments skipped.
    CssToken next() noexcept;

    [[nodiscard]] std::string_view text() const noexcept { return m_text; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

}  // namespace tintora::text
