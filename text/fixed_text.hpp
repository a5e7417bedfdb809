#pragma once

#include "text/powers_of_ten.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tintora::text {

// Room that write_fixed may need: the largest double has 309 integer digits; a sign, a point
// and 17 decimals fit as well.
inline constexpr std::size_t fixed_text_capacity = 330;

// Writes the text of format_fixed(value, decimals) (number_text.hpp) to `out`, which must have
// room for fixed_text_capacity characters, and returns the end of what was written. No
// allocation: the batch converter writes millions of values.
//
// For 0 to 4 decimals and magnitudes below 2^30 the digits come from an exact integer rounding
// of value·10^decimals (ties to even, as the double's exact decimal expansion demands); other
// values go through std::to_chars.
char* write_fixed(char* out, double value, int decimals) noexcept;

// The same with the number of decimals, 0 to 4, fixed when compiled: the row writer's form,
// inline, so that the values of a row are formatted side by side.
template <int decimals> char* write_fixed(char* out, double value) noexcept;

namespace fixed_detail {

inline constexpr int fast_max_decimals = 4;
inline constexpr double fast_limit = 1073741824.0;  // 2^30: value·10^4 stays below 2^44

// "00", "01", ... "99": the digits are written two at a time.
inline constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The text of 0 to 999: its digits packed first digit lowest, and their count in the top byte.
inline constexpr std::array<std::uint32_t, 1000> short_wholes = [] {
    std::array<std::uint32_t, 1000> table{};
    for (std::uint32_t v = 0; v < 1000; ++v) {
        const std::uint32_t length = 1 + (v >= 10 ? 1 : 0) + (v >= 100 ? 1 : 0);
        const std::uint32_t digits =
            ('0' + v / 100) | ('0' + v / 10 % 10) << 8 | ('0' + v % 10) << 16;
        table[v] = digits >> (8 * (3 - length)) | length << 24;
    }
    return table;
}();

// The text of v (below 10^places) as exactly `places` digits (1 to 4), with leading zeros,
// packed first digit lowest: a little-endian word's bytes in the order they are stored.
template <int places> std::uint64_t padded_digits(std::uint64_t v)
{
    // Both digits of a pair in one load, first digit lowest (the byte order of the text).
    const auto pair = [](std::uint64_t p) {
        std::uint16_t both = 0;
        std::memcpy(&both, digit_pairs.data() + 2 * p, sizeof both);
        if constexpr (std::endian::native == std::endian::big) {
            both = static_cast<std::uint16_t>(both >> 8 | both << 8);
        }
        return std::uint64_t{both};
    };
    if constexpr (places == 1) {
        return '0' + v;
    } else if constexpr (places == 2) {
        return pair(v);
    } else if constexpr (places == 3) {
        return ('0' + v / 100) | pair(v % 100) << 8;
    } else {
        return pair(v / 100) | pair(v % 100) << 16;
    }
}

// rounded_product's rare case: the product p of magnitude·scale lies within 2^-9 of k + 1/2.
std::uint64_t rounded_near_half(double magnitude, double scale, double p, std::int64_t whole,
                                double fraction) noexcept;

// The integer nearest to the exact product magnitude·scale, ties to the even one.
// magnitude in [0, 2^30) and scale = 10^d with d <= 4 (at most 14 significant bits), so the
// product p is below 2^44.
inline std::uint64_t rounded_product(double magnitude, double scale) noexcept
{
    const double p = magnitude * scale;
    // p is in [0, 2^44): truncation is the floor, and the signed conversions are single
    // instructions.
    const auto whole = static_cast<std::int64_t>(p);
    const double fraction = p - static_cast<double>(whole);  // exact: the fraction bits of p
    // The rounding error e of p is at most half an ulp of p, below 2^-9. Unless the fraction lies
    // that close to one half, it decides alone.
    constexpr double tie_zone = 1.0 / 512.0;
    if (!(std::abs(fraction - 0.5) <= tie_zone)) [[likely]] {
        return static_cast<std::uint64_t>(whole + (fraction > 0.5 ? 1 : 0));
    }
    return rounded_near_half(magnitude, scale, p, whole, fraction);
}

// Writes v (below 10^14) in decimal and returns the end. May write up to three bytes more than
// it returns; the caller's room is far larger.
char* write_whole(char* out, std::uint64_t v) noexcept;

// Any value but nan, through std::to_chars: what the fast path does not take (magnitudes of 2^30
// and more, the infinities) and every value with more than four decimals.
char* write_large(char* out, double value, int decimals) noexcept;

}  // namespace fixed_detail

template <int decimals> inline char* write_fixed(char* out, double value) noexcept
{
    using namespace fixed_detail;
    static_assert(decimals >= 0 && decimals <= fast_max_decimals);
    if (std::isnan(value)) [[unlikely]] {
        std::memcpy(out, "nan", 3);  // whatever the sign bit, as format_fixed
        return out + 3;
    }
    const double magnitude = std::abs(value);
    if (!(magnitude < fast_limit)) [[unlikely]] {
        return write_large(out, value, decimals);
    }
    *out = '-';  // kept for -0.0 and values that round to 0 as well: "-0.00"
    out += std::signbit(value) ? 1 : 0;
    constexpr std::uint64_t scale = whole_powers_of_ten[decimals];
    const std::uint64_t n = rounded_product(magnitude, exact_powers_of_ten[decimals]);
    if constexpr (decimals == 0) {
        return write_whole(out, n);
    } else {
        if (std::endian::native == std::endian::little && n < 1000 * scale) [[likely]] {
            // Nearly every value shown: below 1000, so that n fits 32 bits and the divisions by a
            // constant are cheaper. The whole digits, the point and the decimals are put
            // together in a register and stored at once, at most 3 + 1 + 4 bytes.
            const auto small = static_cast<std::uint32_t>(n);
            const std::uint32_t whole = small / static_cast<std::uint32_t>(scale);
            const std::uint32_t part = small % static_cast<std::uint32_t>(scale);
            const std::uint32_t entry = short_wholes[whole];
            const std::uint32_t length = entry >> 24;
            const std::uint64_t text = (entry & 0xffffffu) | std::uint64_t{'.'} << (8 * length) |
                                       padded_digits<decimals>(part) << (8 * (length + 1));
            std::memcpy(out, &text, sizeof text);
            return out + length + 1 + decimals;
        }
        out = write_whole(out, n / scale);
        *out++ = '.';
        const std::uint64_t digits = padded_digits<decimals>(n % scale);
        for (int i = 0; i < decimals; ++i) {
            out[i] = static_cast<char>(digits >> (8 * i));
        }
        return out + decimals;
    }
}

}  // namespace tintora::text
