#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tintora::text {

// The red, green and blue bytes of an sRGB colour, 0 to 255 each.
using RgbBytes = std::array<std::uint8_t, 3>;

// Why a text is not a hex colour, in the order the checks run.
enum class HexFault {
    empty,          // no text at all
    not_hex_digit,  // a character other than 0-9, a-f, A-F (after an optional leading "#")
    wrong_length,   // hex digits, but neither 3 nor 6 of them
};

// A hex colour as people copy it: "#rrggbb", "rrggbb", "#rgb" or "rgb", hex digits in either
// letter case. "#rgb" stands for "#rrggbb" (each digit doubled, so "#f80" is "#ff8800"). Nothing
// else: no blanks, no "0x", no alpha digits, no second "#".
std::variant<RgbBytes, HexFault> parse_hex_colour(std::string_view text) noexcept;

// The hex digit of a value 0 to 15: lowercase, as colours are written, or uppercase.
constexpr char hex_digit(unsigned value, bool uppercase = false)
{
    return "0123456789abcdef0123456789ABCDEF"[(value & 0xfU) + (uppercase ? 16U : 0U)];
}

// The two lowercase hex digits of every byte, first digit in the lower byte: one lookup a byte
// where a row of the batch is written.
inline constexpr std::array<std::uint16_t, 256> hex_pairs = [] {
    std::array<std::uint16_t, 256> pairs{};
    for (unsigned b = 0; b < 256; ++b) {
        pairs[b] = static_cast<std::uint16_t>(static_cast<unsigned char>(hex_digit(b >> 4U)) |
                                              static_cast<unsigned char>(hex_digit(b)) << 8U);
    }
    return pairs;
}();

// Writes "#rrggbb" of the bytes, lowercase, to `out` (seven characters) and returns its end.
inline char* write_hex_colour(char* out, RgbBytes rgb) noexcept
{
    out[0] = '#';
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint16_t pair = hex_pairs[rgb[i]];
        out[1 + 2 * i] = static_cast<char>(pair & 0xffU);
        out[2 + 2 * i] = static_cast<char>(pair >> 8U);
    }
    return out + 7;
}

// "#rrggbb" of the bytes, lowercase.
std::string hex_colour_text(RgbBytes rgb);

// The number of characters after an optional leading "#": the digit count that a wrong_length
// fault refers to.
constexpr std::size_t hex_digit_count(std::string_view text) noexcept
{
    return text.starts_with('#') ? text.size() - 1 : text.size();
}

}  // namespace tintora::text
