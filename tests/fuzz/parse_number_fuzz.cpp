// libFuzzer target: the value fields' parser, and the number text the tool writes.
//
// Any bytes go to parse_number and to the system-name lookup. An accepted text must hold only
// what a decimal number is made of and never give nan; within the doubles' range it must be
// the double std::from_chars reads from it (so the short-decimal fast path is checked against
// the standard library); the value must read back from its shortest text, and the fast
// fixed-point writer must give std::to_chars's correctly rounded text. The first eight bytes are
// also taken as the bits of a double, so every double reaches the writer.
#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"
#include "text/fixed_text.hpp"
#include "text/number_text.hpp"
#include "text/quote.hpp"

#include <algorithm>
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
#include <system_error>

namespace tintora {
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

// What std::from_chars reads from a value field's text: blanks around, one sign. Nothing when it
// does not take the whole text or the value lies beyond the doubles.
std::optional<double> read_by_from_chars(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    const bool negative = text.starts_with('-');
    if (text.starts_with('-') || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

void check_fixed(double value)
{
    std::array<char, text::fixed_text_capacity> text{};
    std::array<char, text::fixed_text_capacity> expected{};
    for (int decimals = 0; decimals <= 5; ++decimals) {
        const std::string_view written(
            text.data(), text::write_fixed(text.data(), value, decimals) - text.data());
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
}  // namespace tintora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tintora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every character quoted takes at least its own bytes and at most eight ("\u{FEFF}"); past
    // the first 200 characters only their count follows.
    const std::string quoted = text::quote_text(text);
    check(quoted.size() >= std::min(text.size(), text::quoted_characters) + 2);
    check(quoted.size() <= 2 + 8 * text::quoted_characters + 64);
    if (const std::optional<int> system = conversion::system_from_text(text)) {
        check(conversion::is_any_system_number(*system));
    }

    if (const std::optional<double> value = text::parse_number(text)) {
        check(!std::isnan(*value));
        for (const char c : text) {
            check(is_number_char(c));
        }
        if (const std::optional<double> reference = read_by_from_chars(text)) {
            check(std::bit_cast<std::uint64_t>(*reference) == std::bit_cast<std::uint64_t>(*value));
        }
        if (std::isfinite(*value)) {
            const std::optional<double> back = text::parse_number(text::format_shortest(*value));
            check(back &&
                  std::bit_cast<std::uint64_t>(*back) == std::bit_cast<std::uint64_t>(*value));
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
