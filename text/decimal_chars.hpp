#pragma once

#include <charconv>

// A double to fixed-point text and decimal text to a double, as <charconv> gives them. Where the
// standard library has no floating-point <charconv> (the libc++ 14 of Debian's emscripten, which
// builds the WebAssembly), the C library's snprintf and strtod stand in: musl's are correctly
// rounded as <charconv> is, so the digits and the doubles are the same (tests/web/ holds them to
// the native build's over the hard cases).
namespace tintora::text {

// std::to_chars(first, last, value, std::chars_format::fixed, decimals) for any value but nan,
// with `decimals` 0 to 17: correctly rounded, "inf" and "-inf".
std::to_chars_result to_chars_fixed(char* first, char* last, double value, int decimals) noexcept;

// std::to_chars(first, last, value, std::chars_format::fixed) for a finite value of magnitude
// below 2^53: the fewest decimals that read back as the same double, of those the nearest to it.
std::to_chars_result to_chars_shortest_fixed(char* first, char* last, double value) noexcept;

// std::from_chars(first, last, value, std::chars_format::general) on a text that starts with a
// digit or a decimal point: the longest plain decimal at its start (digits, an optional point
// and digits, an optional exponent), correctly rounded; result_out_of_range, with `value` left
// as it was, where the decimal lies beyond the doubles or is too small for them.
std::from_chars_result from_chars_decimal(const char* first, const char* last,
                                          double& value) noexcept;

}  // namespace tintora::text
