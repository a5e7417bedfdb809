#pragma once

#include "text/css_number.hpp"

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

    void append(char32_t code_point) noexcept
    {
        const char32_t folded = code_point | 0x20U;  // an ASCII letter in lowercase
        m_all_hex = m_all_hex &&
                    ((code_point >= '0' && code_point <= '9') || (folded >= 'a' && folded <= 'f'));
        if (code_point >= 0x80) {
            m_ascii = false;
        } else if (m_size < capacity) {
            const bool upper = code_point >= 'A' && code_point <= 'Z';
            m_chars[m_size] = static_cast<unsigned char>(upper ? folded : code_point);
        }
        ++m_size;
    }

    // The name, if it is ASCII and not longer than `capacity`; otherwise "\x80", which is no
    // name of CSS.
    [[nodiscard]] std::string_view text() const noexcept;
    // How many code points the name has.
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    // Whether every code point is a hex digit (0-9, a-f, A-F), as a hex colour's are.
    [[nodiscard]] bool all_hex() const noexcept { return m_all_hex; }

private:
    // Only the first m_size are ever read: the rest is left as it is, unwritten.
    std::array<unsigned char, capacity> m_chars;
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
    // A number, percentage or dimension written in ASCII as most are: its number, read on the
    // way (fits is false if not, and the number's text is to be read).
    ShortDecimal decimal;
};

class CssTokenizer {
public:
    explicit CssTokenizer(std::string_view text) noexcept : m_text(text) {}

    // The next token, whitespace and comments skipped.
    CssToken next() noexcept
    {
        CssToken token;
        if (!read_common(token)) {
            token = CssToken{};
            token.kind = read(token);
        }
        return token;
    }

    // The same token by CSS Syntax's steps alone, without the shortcut that next() takes for
    // the common tokens (and without the short decimal): what next() is held to.
    CssToken next_by_the_steps() noexcept
    {
        CssToken token;
        token.kind = read(token);
        return token;
    }

    [[nodiscard]] std::string_view text() const noexcept { return m_text; }

private:
    bool read_common(CssToken& token) noexcept;
    CssTokenKind read(CssToken& token) noexcept;

    std::string_view m_text;
    std::size_t m_at = 0;
};

namespace css_detail {

constexpr bool is_digit(int b)
{
    return b >= '0' && b <= '9';
}

constexpr bool is_name_start(int b)
{
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
}

constexpr bool is_name(int b)
{
    return is_name_start(b) || is_digit(b) || b == '-';
}

// A byte after which a token may take a turn the common tokens do not: an escape, a character
// beyond ASCII, a NUL (which CSS reads as U+FFFD).
constexpr bool is_uncommon(int b)
{
    return b == '\\' || b == 0 || b >= 0x80;
}

}  // namespace css_detail

// The tokens nearly every colour is made of, each character one ASCII byte: names and
// functions of letters, digits, "_" and "-"; numbers (their short decimal read on the way),
// percentages and dimensions written so; ",", "/", ")" and the end. Whitespace before it is
// skipped. For anything else (a comment, an escape, a byte beyond ASCII, any other character)
// it reads nothing and returns false, and read() takes CSS Syntax's steps from the same place.
inline bool CssTokenizer::read_common(CssToken& token) noexcept
{
    using namespace css_detail;
    const char* const text = m_text.data();
    const std::size_t size = m_text.size();
    const auto at = [&](std::size_t i) -> int {
        return i < size ? static_cast<unsigned char>(text[i]) : -1;
    };
    std::size_t i = m_at;
    for (int b = at(i); b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == '\f'; b = at(++i)) {
    }
    token.begin = i;
    const auto done = [&](CssTokenKind kind, std::size_t end) {
        token.kind = kind;
        token.end = m_at = end;
        return true;
    };
    // A name from i: where it ends, or nothing if an uncommon byte stops it.
    const auto name = [&](std::size_t k) -> std::size_t {
        for (; is_name(at(k)); ++k) {
            token.name.append(static_cast<char32_t>(text[k]));
        }
        return is_uncommon(at(k)) ? 0 : k;
    };
    const int b = at(i);
    if (b < 0) {
        return done(CssTokenKind::end, size);
    }
    if (is_name_start(b)) {
        const std::size_t end = name(i);
        if (end == 0) {
            return false;
        }
        return at(end) == '(' ? done(CssTokenKind::function, end + 1)
                              : done(CssTokenKind::ident, end);
    }
    switch (b) {
    case ',': return done(CssTokenKind::comma, i + 1);
    case ')': return done(CssTokenKind::close, i + 1);
    case '/': return at(i + 1) == '*' ? false : done(CssTokenKind::slash, i + 1);
    case '#': {
        const std::size_t end = is_name(at(i + 1)) ? name(i + 1) : 0;
        return end != 0 && done(CssTokenKind::hash, end);
    }
    default: break;
    }
    // A number: a sign, digits, a point and digits, an exponent, as CSS Syntax consumes one.
    std::size_t k = i;
    ShortDecimal& d = token.decimal;
    if (b == '+' || b == '-') {
        d.negative = b == '-';
        ++k;
    }
    if (!(is_digit(at(k)) || (at(k) == '.' && is_digit(at(k + 1))))) {
        return false;
    }
    // The digits as one whole number, leading zeros left out: it wraps past 19 digits, and then
    // the decimal does not fit and the number's text is read instead.
    while (at(k) == '0') {
        ++k;
    }
    std::size_t significant_begin = k;
    std::uint64_t whole = 0;
    for (int c = at(k); is_digit(c); c = at(++k)) {
        whole = whole * 10 + static_cast<unsigned>(c - '0');
    }
    std::size_t count = k - significant_begin;
    std::int64_t scale = 0;
    if (at(k) == '.' && is_digit(at(k + 1))) {
        const std::size_t fraction_begin = ++k;
        while (count == 0 && at(k) == '0') {
            ++k;  // zeros after the point and before the first digit that is not one
        }
        significant_begin = k;
        for (int c = at(k); is_digit(c); c = at(++k)) {
            whole = whole * 10 + static_cast<unsigned>(c - '0');
        }
        count += k - significant_begin;
        scale = -static_cast<std::int64_t>(k - fraction_begin);
    }
    d.whole = whole;
    bool fits = count <= 19;
    if (at(k) == 'e' || at(k) == 'E') {
        const int next = at(k + 1);
        const bool sign = (next == '+' || next == '-') && is_digit(at(k + 2));
        if (is_digit(next) || sign) {
            k += sign ? 2 : 1;
            std::int64_t exponent = 0;
            const std::size_t first = k;
            for (int c = at(k); is_digit(c); c = at(++k)) {
                exponent = k - first < 5 ? exponent * 10 + (c - '0') : exponent;
            }
            fits = fits && k - first <= 4;
            scale += next == '-' ? -exponent : exponent;
        }
    }
    d.fits = fits && scale >= -1'000'000 && scale <= 1'000'000;
    d.scale = d.fits ? static_cast<std::int32_t>(scale) : 0;
    token.number_end = k;
    const int after = at(k);
    if (after == '%') {
        return done(CssTokenKind::percentage, k + 1);
    }
    if (is_name_start(after)) {
        const std::size_t end = name(k);
        return end != 0 && done(CssTokenKind::dimension, end);
    }
    if (after == '-' || is_uncommon(after)) {
        return false;  // perhaps a unit that begins with "-" or an escape
    }
    return done(CssTokenKind::number, k);
}

}  // namespace tintora::text
