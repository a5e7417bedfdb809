#include "text/hex_colour.hpp"

namespace tintora::text {
namespace {

// The value of each byte as a hex digit, or -1 for any other byte: one lookup a character, as
// the batch converter and the diagram read a colour a line.
constexpr std::array<signed char, 256> hex_values = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) {
        values['0' + i] = static_cast<signed char>(i);
    }
    for (int i = 0; i < 6; ++i) {
        values['a' + i] = static_cast<signed char>(10 + i);
        values['A' + i] = static_cast<signed char>(10 + i);
    }
    return values;
}();

constexpr int hex_value(char c)
{
    return hex_values[static_cast<unsigned char>(c)];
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

std::string hex_colour_text(RgbBytes rgb)
{
    std::string text(7, '#');
    write_hex_colour(text.data(), rgb);
    return text;
}

}  // namespace tintora::text
