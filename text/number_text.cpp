#include "text/number_text.hpp"

#include "text/decimal_chars.hpp"
#include "text/fixed_text.hpp"
#include "text/powers_of_ten.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

namespace tintora::text {
namespace {

constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim_blanks(std::string_view text)
{
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Where the first significant digit of a decimal number stands, for one that std::from_chars
// has read whole but found beyond the doubles.
struct DecimalShape {
    bool mantissa_is_zero = true;
    // Decimal exponent of the first non-zero mantissa digit, without the exponent part.
    std::int64_t lead_position = 0;
    // The exponent part, saturated far beyond any double.
    std::int64_t exponent = 0;
};

DecimalShape scan_decimal(std::string_view s)
{
    DecimalShape shape;
    std::size_t i = 0;
    std::int64_t int_digits = 0;
    for (; i < s.size() && is_digit(s[i]); ++i, ++int_digits) {
        if (s[i] != '0' && shape.mantissa_is_zero) {
            shape.mantissa_is_zero = false;
            shape.lead_position = -int_digits;  // counted from the left, turned round below
        }
    }
    if (!shape.mantissa_is_zero) {
        // In the integer part, the first non-zero digit stands int_digits - index - 1 places up.
        shape.lead_position += int_digits - 1;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (std::int64_t place = 1; i < s.size() && is_digit(s[i]); ++i, ++place) {
            if (s[i] != '0' && shape.mantissa_is_zero) {
                shape.mantissa_is_zero = false;
                shape.lead_position = -place;
            }
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        constexpr std::int64_t saturated = 1'000'000'000'000'000;
        for (; i < s.size() && is_digit(s[i]); ++i) {
            if (shape.exponent < saturated) {
                shape.exponent = shape.exponent * 10 + (s[i] - '0');
            }
        }
        if (negative) {
            shape.exponent = -shape.exponent;
        }
    }
    return shape;
}

}  // namespace

std::optional<double> read_short_decimal(std::string_view s)
{
    constexpr std::uint64_t max_exact = std::uint64_t{1} << 53;
    constexpr std::size_t max_digits = 19;  // 19 digits never overflow 64 bits
    if (s.size() > 40) {
        return std::nullopt;  // a long text: leading or trailing zeros, or many digits
    }
    std::uint64_t digits = 0;  // every digit, before and after the point
    std::size_t i = 0;
    for (; i < s.size() && is_digit(s[i]); ++i) {
        digits = digits * 10 + static_cast<std::uint64_t>(s[i] - '0');
    }
    std::size_t count = i;
    int point_shift = 0;  // digits after the decimal point
    if (i < s.size() && s[i] == '.') {
        const std::size_t first = ++i;
        for (; i < s.size() && is_digit(s[i]); ++i) {
            digits = digits * 10 + static_cast<std::uint64_t>(s[i] - '0');
        }
        point_shift = static_cast<int>(i - first);
        count += i - first;
    }
    if (count == 0 || count > max_digits || digits > max_exact) {
        return std::nullopt;
    }
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        const std::size_t first = i;
        for (; i < s.size() && is_digit(s[i]) && i - first < 4; ++i) {
            exponent = exponent * 10 + (s[i] - '0');
        }
        if (i == first) {
            return std::nullopt;
        }
        exponent = negative ? -exponent : exponent;
    }
    if (i != s.size()) {
        return std::nullopt;
    }
    const int scale = exponent - point_shift;
    const auto value = static_cast<double>(digits);  // exact: at most 2^53
    if (scale >= 0 && scale <= 22) {
        return value * exact_powers_of_ten[scale];
    }
    if (scale < 0 && scale >= -22) {
        return value / exact_powers_of_ten[-scale];
    }
    return std::nullopt;
}

std::string format_fixed(double value, int decimals)
{
    std::array<char, fixed_text_capacity> buffer;
    return std::string(buffer.data(), write_fixed(buffer.data(), value, decimals));
}

std::optional<double> parse_number(std::string_view text)
{
    std::string_view s = trim_blanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Once the sign is off, std::from_chars reads exactly the decimal form above, except that it
    // also takes the spellings of infinity and nan: a number must start with a digit or a point.
    if (s.empty() || !(is_digit(s.front()) || s.front() == '.')) {
        return std::nullopt;
    }
    if (const std::optional<double> value = read_short_decimal(s)) {
        return negative ? -*value : *value;
    }
    double magnitude = 0;
    const auto [end, ec] = from_chars_decimal(s.data(), s.data() + s.size(), magnitude);
    if (end != s.data() + s.size()) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        // Beyond the doubles: up to infinity if the first digit stands high, else down to 0.
        const DecimalShape shape = scan_decimal(s);
        const bool overflows = !shape.mantissa_is_zero && shape.lead_position + shape.exponent > 0;
        magnitude = overflows ? HUGE_VAL : 0.0;
    } else if (ec != std::errc{}) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

#if defined(__cpp_lib_to_chars)
std::string format_shortest(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : "Inf";
    }
    // The shortest round-trip digits in scientific form: [-]d[.ddd]e±XX.
    std::array<char, 32> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::scientific);
    if (ec != std::errc{}) {
        return "NaN";  // unreachable: 32 characters hold any double
    }
    const std::string_view sci(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e_at = sci.find('e');
    std::string_view mantissa = sci.substr(0, e_at);
    int exponent = 0;
    std::from_chars(sci.data() + e_at + 1 + (sci[e_at + 1] == '+'), sci.data() + sci.size(),
                    exponent);

    std::string out;
    if (mantissa.front() == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;  // the significant digits, without the point
    for (char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    if (exponent < -4 || exponent > 16) {
        out += digits.front();
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(exponent < 0 ? -exponent : exponent);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto int_digits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= int_digits) {
        out += digits;
        out.append(int_digits - digits.size(), '0');
        out += ".0";
    } else {
        out.append(digits, 0, int_digits);
        out += '.';
        out.append(digits, int_digits);
    }
    return out;
}
#endif

}  // namespace tintora::text
