// libFuzzer target: the value fields' parser, and the number text the tool writes.
//
// Any bytes go to parse_number and to the system-name lookup. An accepted text must hold only
// what a decimal number is made of and never give nan; the value must read back from its
// shortest text, and the fast fixed-point writer must give std::to_chars's correctly rounded
// text. The first eight bytes are also taken as the bits of a double, so every double reaches
// the writer.
#include "cli/system_names.hpp"
#include "conversion/fixed_text.hpp"
#include "conversion/number_text.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

bool is_number_char(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' ||
           c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

void check_fixed(double value)
{
    std::array<char, conversion::fixed_text_capacity> text{};
    std::array<char, conversion::fixed_text_capacity> expected{};
    for (int decimals = 0; decimals <= 5; ++decimals) {
        const std::string_view written(
            text.data(), conversion::write_fixed(text.data(), value, decimals) - text.data());
        if (std::isnan(value)) {
            check(written == "nan");
            continue;
        }
        const auto reference = std::to_chars(expected.data(), expected.data() + expected.size(),
                                             value, std::chars_format::fixed, decimals);
        check(written == std::string_view(expected.data(), reference.ptr - expected.data()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(conversion::quote_text(text).size() >= text.size() + 2);
    if (const std::optional<int> system = cli::system_from_text(text)) {
        check(*system >= 1 && *system <= 7);
    }

    if (const std::optional<double> value = conversion::parse_number(text)) {
        check(!std::isnan(*value));
        for (const char c : text) {
            check(is_number_char(c));
        }
        if (std::isfinite(*value)) {
            const std::optional<double> back =
                conversion::parse_number(conversion::format_shortest(*value));
            check(back && std::bit_cast<std::uint64_t>(*back) ==
                              std::bit_cast<std::uint64_t>(*value));
        }
        check_fixed(*value);
    }

    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        check_fixed(bits);
    }
    return 0;
}
