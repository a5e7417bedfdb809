#pragma once

#include <cstddef>

namespace text {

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

// The same with the number of decimals, 0 to 4, fixed when compiled: the row writer's form.
template <int decimals> char* write_fixed(char* out, double value) noexcept;

extern template char* write_fixed<0>(char*, double) noexcept;
extern template char* write_fixed<1>(char*, double) noexcept;
extern template char* write_fixed<2>(char*, double) noexcept;
extern template char* write_fixed<3>(char*, double) noexcept;
extern template char* write_fixed<4>(char*, double) noexcept;

}  // namespace text
