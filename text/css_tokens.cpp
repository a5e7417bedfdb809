#include "text/css_tokens.hpp"

#include "text/utf8.hpp"

namespace tintora::text {
namespace {

constexpr char32_t replacement = 0xfffd;
constexpr char32_t end_of_text = 0x110000;  // no code point: what lies beyond the last byte

struct CodePoint {
    char32_t value = end_of_text;
    std::size_t length = 0;
};

// The code point at a byte of the text: U+FFFD for a NUL and for a byte that begins no
// well-formed UTF-8 sequence (one byte long), end_of_text beyond the text.
CodePoint code_point_at(std::string_view text, std::size_t at)
{
    if (at >= text.size()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead == 0 ? replacement : char32_t{lead}, 1};
    }
    const std::size_t length = utf8_sequence_length(text, at);
    if (length == 0) {
        return {replacement, 1};
    }
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]) & 0x3fU);
    };
    char32_t value = 0;
    switch (length) {
    case 2: value = (lead & 0x1fU) << 6 | byte(1); break;
    case 3: value = (lead & 0x0fU) << 12 | byte(1) << 6 | byte(2); break;
    default: value = (lead & 0x07U) << 18 | byte(1) << 12 | byte(2) << 6 | byte(3); break;
    }
    return {value, length};
}

constexpr bool is_digit(char32_t c)
{
    return c >= '0' && c <= '9';
}

constexpr int hex_value(char32_t c)
{
    if (is_digit(c)) {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    return -1;
}

// Line feed, carriage return and form feed: CSS's preprocessing makes each a line feed.
constexpr bool is_newline(char32_t c)
{
    return c == '\n' || c == '\r' || c == '\f';
}

constexpr bool is_whitespace(char32_t c)
{
    return c == ' ' || c == '\t' || is_newline(c);
}

// CSS Syntax's "non-ASCII ident code point" (section 4.2).
constexpr bool is_non_ascii_ident(char32_t c)
{
    return c == 0xb7 || (c >= 0xc0 && c <= 0xd6) || (c >= 0xd8 && c <= 0xf6) ||
           (c >= 0xf8 && c <= 0x37d) || (c >= 0x37f && c <= 0x1fff) || c == 0x200c || c == 0x200d ||
           c == 0x203f || c == 0x2040 || (c >= 0x2070 && c <= 0x218f) ||
           (c >= 0x2c00 && c <= 0x2fef) || (c >= 0x3001 && c <= 0xd7ff) ||
           (c >= 0xf900 && c <= 0xfdcf) || (c >= 0xfdf0 && c <= 0xfffd) ||
           (c >= 0x10000 && c < end_of_text);
}

constexpr bool is_ident_start(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || is_non_ascii_ident(c);
}

constexpr bool is_ident_char(char32_t c)
{
    return is_ident_start(c) || is_digit(c) || c == '-';
}

using css_detail::is_uncommon;

constexpr bool is_digit_byte(int b)
{
    return css_detail::is_digit(b);
}

constexpr bool is_ascii_name_start(int b)
{
    return css_detail::is_name_start(b);
}

constexpr bool is_ascii_name(int b)
{
    return css_detail::is_name(b);
}

// The steps of CSS Syntax's tokenizer, each on a byte position of the text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    [[nodiscard]] CodePoint at(std::size_t i) const { return code_point_at(m_text, i); }
    // The byte at i, or -1 beyond the text: for the ASCII characters a check looks for.
    [[nodiscard]] int byte(std::size_t i) const
    {
        return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : -1;
    }
    [[nodiscard]] char32_t value_after(std::size_t i) const { return at(i + at(i).length).value; }

    // "Check if two code points are a valid escape" (4.3.8): a backslash not before a newline.
    [[nodiscard]] bool valid_escape(std::size_t i) const
    {
        return i < m_text.size() && m_text[i] == '\\' && !is_newline(value_after(i));
    }

    // "Check if three code points would start an ident sequence" (4.3.9).
    [[nodiscard]] bool starts_ident(std::size_t i) const
    {
        const int b = byte(i);
        if (is_ascii_name_start(b)) {
            return true;
        }
        if (b != '-' && !is_uncommon(b) && b >= 0) {
            return false;  // a digit, a sign, "%", ")", whitespace...
        }
        const CodePoint first = at(i);
        if (first.value == '-') {
            const std::size_t second = i + 1;
            const char32_t c = at(second).value;
            return is_ident_start(c) || c == '-' || valid_escape(second);
        }
        return is_ident_start(first.value) || valid_escape(i);
    }

    // "Check if three code points would start a number" (4.3.10): all of them ASCII.
    [[nodiscard]] bool starts_number(std::size_t i) const
    {
        const int c = byte(i);
        if (c == '+' || c == '-') {
            const int next = byte(i + 1);
            return is_digit_byte(next) || (next == '.' && is_digit_byte(byte(i + 2)));
        }
        if (c == '.') {
            return is_digit_byte(byte(i + 1));
        }
        return is_digit_byte(c);
    }

    // "Consume an escaped code point" (4.3.7), after the backslash.
    std::size_t escape(std::size_t i, CssName& name) const
    {
        const CodePoint c = at(i);
        if (c.length == 0) {
            name.append(replacement);
            return i;
        }
        if (hex_value(c.value) < 0) {
            name.append(c.value);
            return i + c.length;
        }
        char32_t value = 0;
        std::size_t digits = 0;
        for (; digits < 6 && hex_value(at(i).value) >= 0; ++digits, ++i) {
            value = value * 16 + static_cast<char32_t>(hex_value(at(i).value));
        }
        const char32_t after = at(i).value;
        if (after == '\r' && at(i + 1).value == '\n') {
            i += 2;  // one newline, as the preprocessing makes it
        } else if (is_whitespace(after)) {
            i += 1;
        }
        const bool surrogate = value >= 0xd800 && value <= 0xdfff;
        name.append(value == 0 || surrogate || value > 0x10ffff ? replacement : value);
        return i;
    }

    // "Consume an ident sequence" (4.3.11).
    std::size_t name(std::size_t i, CssName& name) const
    {
        for (;;) {
            const int b = byte(i);
            if (is_ascii_name(b)) {  // nearly every character of a name: one byte, no escape
                name.append(static_cast<char32_t>(b));
                ++i;
                continue;
            }
            if (!is_uncommon(b) && b >= 0) {
                return i;
            }
            const CodePoint c = at(i);
            if (is_ident_char(c.value)) {
                name.append(c.value);
                i += c.length;
            } else if (valid_escape(i)) {
                i = escape(i + 1, name);
            } else {
                return i;
            }
        }
    }

    // "Consume a number" (4.3.12): where it ends. Its characters are all ASCII.
    [[nodiscard]] std::size_t number(std::size_t i) const
    {
        if (byte(i) == '+' || byte(i) == '-') {
            ++i;
        }
        const auto digits = [&] {
            while (is_digit_byte(byte(i))) {
                ++i;
            }
        };
        digits();
        if (byte(i) == '.' && is_digit_byte(byte(i + 1))) {
            ++i;
            digits();
        }
        const int e = byte(i);
        if (e == 'e' || e == 'E') {
            const int next = byte(i + 1);
            if (is_digit_byte(next)) {
                ++i;
                digits();
            } else if ((next == '+' || next == '-') && is_digit_byte(byte(i + 2))) {
                i += 2;
                digits();
            }
        }
        return i;
    }

    // "Consume a string token" (4.3.5), as one token of the kind other: up to its closing
    // quote, or to a newline or the end of the text.
    [[nodiscard]] std::size_t string(std::size_t i) const
    {
        const char quote = m_text[i++];
        while (i < m_text.size()) {
            const char c = m_text[i];
            if (c == quote) {
                return i + 1;
            }
            if (is_newline(static_cast<unsigned char>(c))) {
                return i;
            }
            i += c == '\\' && i + 1 < m_text.size() ? 2 : 1;
        }
        return i;
    }

private:
    std::string_view m_text;
};

}  // namespace

std::string_view CssName::text() const noexcept
{
    if (!m_ascii || m_size > capacity) {
        return "\x80";
    }
    return {reinterpret_cast<const char*>(m_chars.data()), m_size};
}

CssTokenKind CssTokenizer::read(CssToken& token) noexcept
{
    const Scanner scan(m_text);
    const std::size_t size = m_text.size();
    for (;;) {
        while (m_at < size && is_whitespace(static_cast<unsigned char>(m_text[m_at]))) {
            ++m_at;
        }
        if (m_at + 1 < size && m_text[m_at] == '/' && m_text[m_at + 1] == '*') {
            const std::size_t close = m_text.find("*/", m_at + 2);
            if (close == std::string_view::npos) {
                token.begin = m_at;
                token.end = m_at = size;
                return CssTokenKind::unclosed_comment;
            }
            m_at = close + 2;
            continue;
        }
        break;
    }
    token.begin = m_at;
    const auto ending = [&](CssTokenKind kind, std::size_t end) {
        token.end = m_at = end;
        return kind;
    };
    if (m_at >= size) {
        return ending(CssTokenKind::end, size);
    }
    const auto numeric = [&] {
        const std::size_t number_end = scan.number(m_at);
        token.number_end = number_end;
        if (scan.starts_ident(number_end)) {
            return ending(CssTokenKind::dimension, scan.name(number_end, token.name));
        }
        if (number_end < size && m_text[number_end] == '%') {
            return ending(CssTokenKind::percentage, number_end + 1);
        }
        return ending(CssTokenKind::number, number_end);
    };
    const auto ident_like = [&] {
        const std::size_t name_end = scan.name(m_at, token.name);
        if (name_end < size && m_text[name_end] == '(') {
            return ending(CssTokenKind::function, name_end + 1);
        }
        return ending(CssTokenKind::ident, name_end);
    };
    const int b = scan.byte(m_at);
    if (is_digit_byte(b)) {
        return numeric();
    }
    if (is_ascii_name_start(b)) {
        return ident_like();
    }
    switch (b) {
    case '"':
    case '\'': return ending(CssTokenKind::other, scan.string(m_at));
    case '#':
        if (is_ident_char(scan.at(m_at + 1).value) || scan.valid_escape(m_at + 1)) {
            return ending(CssTokenKind::hash, scan.name(m_at + 1, token.name));
        }
        return ending(CssTokenKind::other, m_at + 1);
    case ',': return ending(CssTokenKind::comma, m_at + 1);
    case '/': return ending(CssTokenKind::slash, m_at + 1);
    case ')': return ending(CssTokenKind::close, m_at + 1);
    case '+':
    case '.':
        if (scan.starts_number(m_at)) {
            return numeric();
        }
        return ending(CssTokenKind::other, m_at + 1);
    case '-':
        if (scan.starts_number(m_at)) {
            return numeric();
        }
        if (m_text.substr(m_at, 3) == "-->") {
            return ending(CssTokenKind::other, m_at + 3);
        }
        if (scan.starts_ident(m_at)) {
            return ident_like();
        }
        return ending(CssTokenKind::other, m_at + 1);
    case '\\':
        if (scan.valid_escape(m_at)) {
            return ident_like();
        }
        return ending(CssTokenKind::other, m_at + 1);
    default: break;
    }
    const CodePoint c = scan.at(m_at);  // a NUL or a byte of 0x80 and up: U+FFFD or beyond ASCII
    if (is_ident_start(c.value)) {
        return ident_like();
    }
    return ending(CssTokenKind::other, m_at + c.length);
}

}  // namespace tintora::text
