#include "text/fixed_text.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace text {
namespace {

constexpr int fast_max_decimals = 4;
constexpr double fast_limit = 1073741824.0;  // 2^30: value·10^4 stays below 2^44

constexpr double powers_of_ten[fast_max_decimals + 1] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

constexpr std::uint64_t int_powers_of_ten[] = {
    1,           10,           100,           1000,           10000,
    100000,      1000000,      10000000,      100000000,      1000000000,
    10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};

// "00", "01", ... "99": the digits are written two at a time.
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void write_pair(char* out, std::uint64_t pair)
{
    std::memcpy(out, digit_pairs.data() + 2 * pair, 2);
}

// The text of 0 to 999: its digits packed first digit lowest, and their count in the top byte.
constexpr std::array<std::uint32_t, 1000> short_wholes = [] {
    std::array<std::uint32_t, 1000> table{};
    for (std::uint32_t v = 0; v < 1000; ++v) {
        const std::uint32_t length = 1 + (v >= 10 ? 1 : 0) + (v >= 100 ? 1 : 0);
        const std::uint32_t digits =
            ('0' + v / 100) | ('0' + v / 10 % 10) << 8 | ('0' + v % 10) << 16;
        table[v] = digits >> (8 * (3 - length)) | length << 24;
    }
    return table;
}();

// Writes v (below 10^14) in decimal and returns the end. May write up to three bytes more than
// it returns; the caller's room is far larger.
char* write_whole(char* out, std::uint64_t v)
{
    if (v < 1000) {
        // Nearly every value shown: one to three digits, looked up and stored at once (bytes
        // stored one by one and read back as a block would stall the store buffer).
        const std::uint32_t entry = short_wholes[v];
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &entry, sizeof entry);
        } else {
            for (std::size_t i = 0; i < 3; ++i) {
                out[i] = static_cast<char>(entry >> (8 * i));
            }
        }
        return out + (entry >> 24);
    }
    std::size_t length = 4;
    while (length < std::size(int_powers_of_ten) && v >= int_powers_of_ten[length]) {
        ++length;
    }
    char* const end = out + length;
    char* p = end;
    while (v >= 100) {
        p -= 2;
        write_pair(p, v % 100);
        v /= 100;
    }
    if (v >= 10) {
        write_pair(p - 2, v);
    } else {
        p[-1] = static_cast<char>('0' + v);
    }
    return end;
}

// The text of v (below 10^places) as exactly `places` digits (1 to 4), with leading zeros,
// packed first digit lowest: a little-endian word's bytes in the order they are stored.
template <int places> std::uint64_t padded_digits(std::uint64_t v)
{
    const auto pair = [](std::uint64_t p) {
        return std::uint64_t{static_cast<unsigned char>(digit_pairs[2 * p])} |
               std::uint64_t{static_cast<unsigned char>(digit_pairs[2 * p + 1])} << 8;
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

// The integer nearest to the exact product magnitude·scale, ties to the even one.
// magnitude in [0, 2^30) and scale = 10^d with d <= 4 (at most 14 significant bits), so the
// product p is below 2^44. Only a product near k + 1/2 reaches Dekker's split, whose magnitude
// is then above 4e-5, far from the subnormals, where the split would not be exact; a tiny
// magnitude, 0 among them, gives 0 without a test of its own.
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
    if (!(std::abs(fraction - 0.5) <= tie_zone)) {
        return static_cast<std::uint64_t>(whole + (fraction > 0.5 ? 1 : 0));
    }
    // Dekker's exact product: magnitude = hi + lo with hi holding the upper 26 bits of the
    // significand and lo the other 27; hi·scale and lo·scale are exact, and so is
    // magnitude·scale = p + e. Plain doubles, so no fused multiply-add is needed.
    const double hi = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) &
                                            ~((std::uint64_t{1} << 27) - 1));
    const double lo = magnitude - hi;
    const double e = (hi * scale - p) + lo * scale;
    // Compare fraction + e with one half. The fraction is within 2^-9 of one half here, so the
    // subtraction is exact (Sterbenz), and the sign of the sum is that of the exact value.
    const double above_half = (fraction - 0.5) + e;
    const bool up = above_half > 0 || (above_half == 0 && whole % 2 == 1);  // ties to even
    return static_cast<std::uint64_t>(whole + (up ? 1 : 0));
}

char* write_slow(char* out, double value, int decimals) noexcept
{
    const auto [end, ec] =
        std::to_chars(out, out + fixed_text_capacity, value, std::chars_format::fixed, decimals);
    if (ec != std::errc{}) {
        std::memcpy(out, "nan", 3);  // unreachable: the capacity holds any double
        return out + 3;
    }
    return end;
}

}  // namespace

template <int decimals> char* write_fixed(char* out, double value) noexcept
{
    static_assert(decimals >= 0 && decimals <= fast_max_decimals);
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);  // whatever the sign bit, as format_fixed
        return out + 3;
    }
    const double magnitude = std::abs(value);
    if (!(magnitude < fast_limit)) {
        return write_slow(out, value, decimals);
    }
    *out = '-';  // kept for -0.0 and values that round to 0 as well: "-0.00"
    out += std::signbit(value) ? 1 : 0;
    constexpr std::uint64_t scale = int_powers_of_ten[decimals];
    const std::uint64_t n = rounded_product(magnitude, powers_of_ten[decimals]);
    if constexpr (decimals == 0) {
        return write_whole(out, n);
    } else {
        const std::uint64_t whole = n / scale;  // a constant divisor: no division instruction
        const std::uint64_t part = n % scale;
        if (std::endian::native == std::endian::little && whole < 1000) {
            // Nearly every value shown: the whole digits, the point and the decimals are put
            // together in a register and stored at once, at most 3 + 1 + 4 bytes.
            const std::uint32_t entry = short_wholes[whole];
            const std::uint32_t length = entry >> 24;
            const std::uint64_t text = (entry & 0xffffffu) | std::uint64_t{'.'} << (8 * length) |
                                       padded_digits<decimals>(part) << (8 * (length + 1));
            std::memcpy(out, &text, sizeof text);
            return out + length + 1 + decimals;
        }
        out = write_whole(out, whole);
        *out++ = '.';
        const std::uint64_t digits = padded_digits<decimals>(part);
        for (int i = 0; i < decimals; ++i) {
            out[i] = static_cast<char>(digits >> (8 * i));
        }
        return out + decimals;
    }
}

template char* write_fixed<0>(char*, double) noexcept;
template char* write_fixed<1>(char*, double) noexcept;
template char* write_fixed<2>(char*, double) noexcept;
template char* write_fixed<3>(char*, double) noexcept;
template char* write_fixed<4>(char*, double) noexcept;

char* write_fixed(char* out, double value, int decimals) noexcept
{
    decimals = std::clamp(decimals, 0, 17);
    switch (decimals) {
    case 0: return write_fixed<0>(out, value);
    case 1: return write_fixed<1>(out, value);
    case 2: return write_fixed<2>(out, value);
    case 3: return write_fixed<3>(out, value);
    case 4: return write_fixed<4>(out, value);
    default: break;
    }
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
    return write_slow(out, value, decimals);
}

}  // namespace text
