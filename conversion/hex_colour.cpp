/*
 * Reads a hex colour, with or without one leading '#', as three bytes: six digits give one byte
 * per pair, three give each digit repeated (f as ff). An empty text, a byte that is not a hex
 * digit, or any other length gives a fault instead.
 */
#include "conversion/hex_colour.hpp"

namespace conversion {
namespace {

// The value of a hex digit, or -1 for any other byte.
constexpr int hex_value(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::variant<RgbBytes, HexFault> parse_hex_colour(std::string_view text) noexcept
{
    if (text.empty()) {
        return HexFault::empty;
    }
    if (text.front() == '#') {
        text.remove_prefix(1);
    }
    std::array<int, 6> digits{};
    // Every byte is checked before the length is, so "#12g45678" gives not_hex_digit, not
    // wrong_length; only the first six digits are stored.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int value = hex_value(text[i]);
        if (value < 0) {
            return HexFault::not_hex_digit;
        }
        if (i < digits.size()) {
            digits[i] = value;
        }
    }
    RgbBytes rgb{};
    if (text.size() == 6) {
        for (std::size_t i = 0; i < 3; ++i) {
            // The first digit of a pair is the high one: "1a" gives 16·1 + 10 = 26.
            rgb[i] = static_cast<std::uint8_t>(16 * digits[2 * i] + digits[2 * i + 1]);
        }
    } else if (text.size() == 3) {
        for (std::size_t i = 0; i < 3; ++i) {
            rgb[i] = static_cast<std::uint8_t>(17 * digits[i]);  // 0xf is 0xff: 15·17 = 255
        }
    } else {
        return HexFault::wrong_length;
    }
    return rgb;
}

}  // namespace conversion
