#include "text/fixed_text.hpp"

#include "text/decimal_chars.hpp"

#include <algorithm>
#include <system_error>

namespace tintora::text {
namespace fixed_detail {
namespace {

void write_pair(char* out, std::uint64_t pair)
{
    std::memcpy(out, digit_pairs.data() + 2 * pair, 2);
}

}  // namespace

// Only a product near k + 1/2 reaches Dekker's split, whose magnitude is then above 4e-5, far
// from the subnormals, where the split would not be exact; a tiny magnitude, 0 among them, gives
// 0 without a test of its own.
std::uint64_t rounded_near_half(double magnitude, double scale, double p, std::int64_t whole,
                                double fraction) noexcept
{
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

char* write_whole(char* out, std::uint64_t v) noexcept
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
    while (length < whole_powers_of_ten.size() && v >= whole_powers_of_ten[length]) {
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

char* write_large(char* out, double value, int decimals) noexcept
{
    const auto [end, ec] = to_chars_fixed(out, out + fixed_text_capacity, value, decimals);
    if (ec != std::errc{}) {
        std::memcpy(out, "nan", 3);  // unreachable: the capacity holds any double
        return out + 3;
    }
    return end;
}

}  // namespace fixed_detail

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
    return fixed_detail::write_large(out, value, decimals);
}

}  // namespace tintora::text
