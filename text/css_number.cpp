#include "text/css_number.hpp"

#include "text/decimal_chars.hpp"
#include "text/powers_of_ten.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

namespace tintora::text {
namespace {

constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// An exponent is counted up to here and no further: far beyond any double's, whatever the
// digits, and far from overflowing the sums it goes into.
constexpr std::int64_t exponent_limit = 1'000'000'000;

// A number's text taken apart: its value is the digits of `whole` and `fraction` read as one
// whole number, times 10^(exponent - fraction.size()).
struct NumberParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    std::int64_t exponent = 0;

    [[nodiscard]] std::size_t size() const { return whole.size() + fraction.size(); }
    [[nodiscard]] unsigned digit(std::size_t i) const
    {
        const char c = i < whole.size() ? whole[i] : fraction[i - whole.size()];
        return static_cast<unsigned>(c - '0');
    }
};

NumberParts split(std::string_view s)
{
    NumberParts parts;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        parts.negative = s[i] == '-';
        ++i;
    }
    const std::size_t whole_begin = i;
    while (i < s.size() && is_digit(s[i])) {
        ++i;
    }
    parts.whole = s.substr(whole_begin, i - whole_begin);
    if (i < s.size() && s[i] == '.') {
        const std::size_t fraction_begin = ++i;
        while (i < s.size() && is_digit(s[i])) {
            ++i;
        }
        parts.fraction = s.substr(fraction_begin, i - fraction_begin);
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::int64_t exponent = 0;
        for (; i < s.size() && is_digit(s[i]); ++i) {
            exponent = std::min(exponent * 10 + (s[i] - '0'), exponent_limit);
        }
        parts.exponent = negative ? -exponent : exponent;
    }
    return parts;
}

// The significant digits of a number: positions first to last of its digits, every digit
// before and after them a 0, and the power of ten the whole number they make is scaled by.
struct Significant {
    std::size_t first = 0;
    std::size_t count = 0;  // 0: the number is 0
    std::int64_t scale = 0;
};

Significant significant(const NumberParts& parts)
{
    Significant s;
    const std::size_t size = parts.size();
    while (s.first < size && parts.digit(s.first) == 0) {
        ++s.first;
    }
    if (s.first == size) {
        return s;
    }
    std::size_t last = size - 1;
    while (parts.digit(last) == 0) {
        --last;
    }
    s.count = last - s.first + 1;
    s.scale = parts.exponent - static_cast<std::int64_t>(parts.fraction.size()) +
              static_cast<std::int64_t>(size - 1 - last);
    return s;
}

constexpr std::uint64_t max_exact = std::uint64_t{1} << 53;

// The significant digits as one whole number, if there are at most 19 of them.
bool whole_number(const NumberParts& parts, const Significant& s, std::uint64_t& value)
{
    if (s.count > 19) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < s.count; ++i) {
        value = value * 10 + parts.digit(s.first + i);
    }
    return true;
}

double saturated(double value)
{
    constexpr double largest = std::numeric_limits<double>::max();
    return std::isinf(value) ? std::copysign(largest, value) : value;
}

// The exact product's decimal digits (780 of them at most, and a 1 for any that are not 0 after
// them) and its exponent, through from_chars_decimal (std::from_chars where there is one).
double long_product(const NumberParts& parts, const Significant& s, std::uint32_t factor, int power)
{
    constexpr std::size_t kept = 780;
    // Room for the carry's digits (factor is at most 1000, so it has at most three), the kept
    // digits, a sticky digit, "e" and an exponent.
    std::array<char, 3 + kept + 1 + 1 + 24> buffer{};
    std::array<char, kept> low{};
    const std::size_t keep = std::min(s.count, kept);
    std::uint32_t carry = 0;
    bool sticky = false;
    for (std::size_t i = s.count; i-- > 0;) {
        const std::uint32_t v = parts.digit(s.first + i) * factor + carry;
        carry = v / 10;
        const auto digit = static_cast<char>('0' + v % 10);
        if (i < keep) {
            low[i] = digit;
        } else {
            sticky = sticky || digit != '0';
        }
    }
    char* out = buffer.data();
    if (carry != 0) {
        out = std::to_chars(out, out + 3, carry).ptr;
    }
    out = std::copy_n(low.data(), keep, out);
    if (sticky) {
        *out++ = '1';
    }
    const auto digits = static_cast<std::int64_t>(out - buffer.data());
    const std::int64_t exponent =
        s.scale + power + static_cast<std::int64_t>(s.count - keep) - (sticky ? 1 : 0);
    // The value lies in [10^(lead - 1), 10^lead).
    const std::int64_t lead = digits + exponent;
    constexpr double largest = std::numeric_limits<double>::max();
    if (lead > 330) {
        return largest;
    }
    if (lead < -360) {
        return 0.0;
    }
    *out++ = 'e';
    out = std::to_chars(out, buffer.data() + buffer.size(), exponent).ptr;
    double value = 0;
    const auto [end, ec] = from_chars_decimal(buffer.data(), out, value);
    if (ec == std::errc::result_out_of_range) {
        return lead > 0 ? largest : 0.0;
    }
    return value;
}

// A double-double: high + low, low at most half a unit in the last place of high.
struct TwoDoubles {
    double high = 0;
    double low = 0;
};

TwoDoubles times(TwoDoubles x, double c)
{
    const double product = x.high * c;
    const double error = std::fma(x.high, c, -product) + x.low * c;
    const double high = product + error;
    return {high, error - (high - product)};
}

TwoDoubles over(TwoDoubles x, double c)
{
    const double quotient = x.high / c;
    const double remainder = std::fma(-quotient, c, x.high) + x.low;  // exact but for x.low
    const double next = remainder / c;
    const double high = quotient + next;
    return {high, next - (high - quotient)};
}

// A whole number of 64 bits times 10^scale, to about 2^-100 of its size: the number exactly
// in two doubles, then one exact power of ten (10^22 at most) after another, each product or
// quotient carried in two doubles.
TwoDoubles whole_times_power_of_ten(std::uint64_t whole, std::int64_t scale)
{
    // The whole number is below 10^19, so its double is below 2^64 and converts back.
    const auto high = static_cast<double>(whole);
    const auto rest = static_cast<std::int64_t>(whole - static_cast<std::uint64_t>(high));
    TwoDoubles x{high, static_cast<double>(rest)};  // |rest| is below 2^11: exact
    constexpr double step = exact_powers_of_ten[22];
    for (; scale > 22; scale -= 22) {
        x = times(x, step);
    }
    for (; scale < -22; scale += 22) {
        x = over(x, step);
    }
    const double power = exact_powers_of_ten[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
    return scale >= 0 ? times(x, power) : over(x, power);
}

// 180/π as the sum of two doubles: the nearest double, and the nearest to what it leaves.
constexpr double degrees_per_radian = 57.29577951308232;
constexpr double degrees_per_radian_low = -1.9878495670576283e-15;

}  // namespace

ShortDecimal short_decimal(std::string_view number) noexcept
{
    const NumberParts parts = split(number);
    const Significant s = significant(parts);
    ShortDecimal decimal;
    decimal.negative = parts.negative;
    decimal.fits =
        whole_number(parts, s, decimal.whole) && s.scale >= -1'000'000 && s.scale <= 1'000'000;
    decimal.scale = decimal.fits ? static_cast<std::int32_t>(s.scale) : 0;
    return decimal;
}

double scaled_css_number(std::string_view number, std::uint32_t factor, int power) noexcept
{
    return scaled_css_number(short_decimal(number), number, factor, power);
}

double scaled_css_number(const ShortDecimal& n, std::string_view number, std::uint32_t factor,
                         int power) noexcept
{
    // Nearly every number: a short decimal whose product with the factor is at most 2^53.
    const std::int64_t short_scale = std::int64_t{n.scale} + power;
    // whole ≤ 2^53 and factor ≤ 1000: the product stays far below 2^64.
    if (n.fits && n.whole <= max_exact && n.whole * factor <= max_exact && short_scale >= -22 &&
        short_scale <= 22) {
        const auto exact = static_cast<double>(n.whole * factor);
        const double magnitude =
            short_scale >= 0 ? exact * exact_powers_of_ten[static_cast<std::size_t>(short_scale)]
                             : exact / exact_powers_of_ten[static_cast<std::size_t>(-short_scale)];
        return n.negative ? -magnitude : magnitude;
    }
    const NumberParts parts = split(number);
    const Significant s = significant(parts);
    if (s.count == 0) {
        return parts.negative ? -0.0 : 0.0;
    }
    double magnitude = 0;
    std::uint64_t whole = 0;
    const std::int64_t scale = s.scale + power;
    if (whole_number(parts, s, whole) && whole <= max_exact / factor && scale >= -22 &&
        scale <= 22) {
        const auto exact = static_cast<double>(whole * factor);
        magnitude = scale >= 0 ? exact * exact_powers_of_ten[static_cast<std::size_t>(scale)]
                               : exact / exact_powers_of_ten[static_cast<std::size_t>(-scale)];
    } else {
        magnitude = long_product(parts, s, factor, power);
    }
    return saturated(parts.negative ? -magnitude : magnitude);
}

double radians_css_number_in_degrees(std::string_view number) noexcept
{
    const NumberParts parts = split(number);
    const Significant s = significant(parts);
    if (s.count == 0) {
        return parts.negative ? -0.0 : 0.0;
    }
    // The number as high + low: to about 2^-100 of its size when it has at most 19 significant
    // digits and lies well inside the doubles, else as its nearest double.
    double high = 0;
    double low = 0;
    std::uint64_t whole = 0;
    if (whole_number(parts, s, whole) && s.scale >= -290 && s.scale <= 290) {
        const TwoDoubles x = whole_times_power_of_ten(whole, s.scale);
        high = x.high;
        low = x.low;
    } else {
        high = long_product(parts, s, 1, 0);
    }
    if (parts.negative) {
        high = -high;
        low = -low;
    }
    const double product = high * degrees_per_radian;
    if (!std::isfinite(product)) {
        return saturated(product);
    }
    const double error = std::fma(high, degrees_per_radian, -product);
    return saturated(product +
                     (error + (high * degrees_per_radian_low + low * degrees_per_radian)));
}

}  // namespace tintora::text
