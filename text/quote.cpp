#include "text/quote.hpp"

#include "text/hex_colour.hpp"
#include "text/utf8.hpp"

#include <cstdint>

namespace tintora::text {
namespace {

// 119800 as "119,800".
std::string grouped_thousands(std::size_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

// The code point of a well-formed UTF-8 sequence of 1 to 4 bytes.
char32_t code_point(std::string_view sequence)
{
    const auto byte = [&sequence](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(sequence[i]));
    };
    switch (sequence.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1fU) << 6 | (byte(1) & 0x3fU);
    case 3: return (byte(0) & 0x0fU) << 12 | (byte(1) & 0x3fU) << 6 | (byte(2) & 0x3fU);
    default:
        return (byte(0) & 0x07U) << 18 | (byte(1) & 0x3fU) << 12 | (byte(2) & 0x3fU) << 6 |
               (byte(3) & 0x3fU);
    }
}

// Characters that a terminal shows as nothing, or that reorder what it shows: the byte-order
// mark and zero-width characters, and the bidirectional marks, embeddings, overrides and
// isolates. Quoted as they are, "RGB" after a byte-order mark would look like a valid name.
constexpr bool is_invisible(char32_t c)
{
    return c == 0x061c ||                   // Arabic letter mark
           (c >= 0x200b && c <= 0x200f) ||  // zero-width space, joiners, LRM, RLM
           (c >= 0x202a && c <= 0x202e) ||  // embeddings and overrides
           (c >= 0x2060 && c <= 0x2064) ||  // word joiner, invisible operators
           (c >= 0x2066 && c <= 0x2069) ||  // isolates
           c == 0xfeff;                     // byte-order mark, zero-width no-break space
}

}  // namespace

std::string quote_text(std::string_view text)
{
    std::string out = "\"";
    const auto hex_byte = [&out](unsigned char b) {
        out += "\\x";
        out += hex_digit(b >> 4U);
        out += hex_digit(b);
    };
    // The bytes of the character at `i`: a well-formed sequence, or one byte that is none.
    const auto character_length = [text](std::size_t i) {
        const std::size_t length = utf8_sequence_length(text, i);
        return length == 0 ? std::size_t{1} : length;
    };
    std::size_t i = 0;
    for (std::size_t shown = 0; i < text.size() && shown < quoted_characters; ++shown) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            switch (b) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (b < 0x20 || b == 0x7f) {
                    hex_byte(b);
                } else {
                    out += static_cast<char>(b);
                }
            }
            ++i;
            continue;
        }
        const std::size_t length = utf8_sequence_length(text, i);
        // C1 controls (U+0080 to U+009F, C2 80 to C2 9F) are escaped like the C0 ones.
        const bool c1_control =
            length == 2 && b == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
        if (length == 0) {
            hex_byte(b);
            ++i;
        } else if (c1_control) {
            hex_byte(b);
            hex_byte(static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else if (const char32_t c = code_point(text.substr(i, length)); is_invisible(c)) {
            out += "\\u{";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += hex_digit(static_cast<unsigned>(c >> shift), true);
            }
            out += '}';
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    out += '"';
    if (i == text.size()) {
        return out;
    }
    std::size_t more = 0;
    for (; i < text.size(); i += character_length(i)) {
        ++more;
    }
    out += "... (and ";
    out += grouped_thousands(more);
    out += more == 1 ? " more character)" : " more characters)";
    return out;
}

}  // namespace tintora::text
