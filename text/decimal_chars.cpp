#include "text/decimal_chars.hpp"

#include <system_error>
#include <version>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace tintora::text {

#if defined(__cpp_lib_to_chars)

std::to_chars_result to_chars_fixed(char* first, char* last, double value, int decimals) noexcept
{
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}

std::to_chars_result to_chars_shortest_fixed(char* first, char* last, double value) noexcept
{
    return std::to_chars(first, last, value, std::chars_format::fixed);
}

std::from_chars_result from_chars_decimal(const char* first, const char* last,
                                          double& value) noexcept
{
    return std::from_chars(first, last, value, std::chars_format::general);
}

#else

namespace {

constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

const char* skip_digits(const char* p, const char* last)
{
    while (p != last && is_digit(*p)) {
        ++p;
    }
    return p;
}

// The end of the plain decimal at `first`, or `first` if there is none: what from_chars reads,
// so that strtod sees neither a hexadecimal form nor anything after the number.
const char* decimal_end(const char* first, const char* last)
{
    const char* p = skip_digits(first, last);
    bool digits = p != first;
    if (p != last && *p == '.') {
        const char* fraction = p + 1;
        const char* end = skip_digits(fraction, last);
        digits = digits || end != fraction;
        p = end;
    }
    if (!digits) {
        return first;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        const char* end = skip_digits(q, last);
        if (end != q) {
            p = end;
        }
    }
    return p;
}

// Of the texts with as many decimals as `text` (a fixed-point text of `value`, correctly
// rounded), the next one away from it on the side of `value`, in place; false where that would
// need another digit before the point.
bool step_towards(char* text, std::size_t length, double value)
{
    const bool negative = text[0] == '-';
    const bool up = (std::strtod(text, nullptr) < value) != negative;  // in magnitude
    for (std::size_t i = length; i-- > (negative ? 1 : 0);) {
        if (text[i] == '.') {
            continue;
        }
        if (up ? text[i] != '9' : text[i] != '0') {
            text[i] = static_cast<char>(text[i] + (up ? 1 : -1));
            return true;
        }
        text[i] = up ? '0' : '9';
    }
    return false;
}

}  // namespace

std::to_chars_result to_chars_fixed(char* first, char* last, double value, int decimals) noexcept
{
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*f", decimals, value);
    if (written < 0 || written >= last - first) {
        return {last, std::errc::value_too_large};
    }
    return {first + written, std::errc{}};
}

std::to_chars_result to_chars_shortest_fixed(char* first, char* last, double value) noexcept
{
    // The fewest decimals first: the correctly rounded text, and where that reads back as
    // another double, its neighbour on the other side of the value, which at a power of two
    // (where the doubles below lie closer than those above) can still be the value's own.
    for (int decimals = 0; decimals <= 1100; ++decimals) {
        const int written =
            std::snprintf(first, static_cast<std::size_t>(last - first), "%.*f", decimals, value);
        if (written < 0 || written >= last - first) {
            return {last, std::errc::value_too_large};
        }
        if (std::strtod(first, nullptr) == value) {
            return {first + written, std::errc{}};
        }
        if (step_towards(first, static_cast<std::size_t>(written), value) &&
            std::strtod(first, nullptr) == value) {
            return {first + written, std::errc{}};
        }
    }
    return {last, std::errc::value_too_large};
}

std::from_chars_result from_chars_decimal(const char* first, const char* last,
                                          double& value) noexcept
{
    const char* const end = decimal_end(first, last);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    // strtod reads up to a terminating zero, which the text need not have.
    std::string text;
    try {
        text.assign(first, end);
    } catch (...) {
        return {first, std::errc::not_enough_memory};
    }
    const double read = std::strtod(text.c_str(), nullptr);
    // from_chars gives the subnormals as they are, and calls out of range only what lies
    // beyond the doubles (strtod's infinity) or below their least (strtod's zero from digits
    // that are not all zeros).
    bool zero_digits = true;
    for (const char* p = first; p != end && *p != 'e' && *p != 'E'; ++p) {
        zero_digits = zero_digits && (*p == '0' || *p == '.');
    }
    if (std::isinf(read) || (read == 0.0 && !zero_digits)) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc{}};
}

#endif

}  // namespace tintora::text
