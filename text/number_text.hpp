#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <version>

// Number text shared by the windows and the command-line tool. Nothing here depends on the
// locale: the decimal point is always ".".
namespace tintora::text {

// Fixed-point text with the given number of decimals (0 to 17), correctly rounded from the
// double: 2.675 with two decimals is "2.67" (the double lies below 2.675), -0.001 is "-0.00".
// nan is "nan" whatever its sign bit; the infinities are "inf" and "-inf".
std::string format_fixed(double value, int decimals);

// A value field's text as a number, or nothing if it is not one. Accepted: blanks around, an
// optional sign ("+" or "-"), digits with an optional decimal point and digits on at least one
// side of it ("5." and ".5"), then an optional exponent ("e" or "E", an optional sign, digits).
// Not numbers: the empty text, hexadecimal forms, the spellings of infinity and nan, digit
// separators such as "_", and digits of other scripts. A decimal beyond the range of a double
// gives ±infinity, one too small for it gives ±0.
std::optional<double> parse_number(std::string_view text);

// Clinger's fast path for a decimal without sign or blanks: with at most 2^53 as its digits
// (19 digits at most) and at most 22 places of exponent, it is one exact integer and one exact
// power of ten, and a single IEEE product or quotient of the two is the correctly rounded value,
// the double std::from_chars and parse_number give. Nearly every typed value is such a decimal.
// Nothing for anything else, whether a number or not: parse_number's full reading decides then.
std::optional<double> read_short_decimal(std::string_view text);

// The text a value field starts with: the fewest significant digits that read back as the same
// double. Plain notation while the decimal exponent of the first digit is -4 to 16, keeping
// ".0" on integral values (255.0, -0.0, 0.0001, 10000000000000000.0); otherwise the first
// digit, the others after a point, "e", a sign and the exponent (1e-5, 1.5e+17).
// The infinities are "Inf" and "-Inf", nan is "NaN". Only where the standard library has the
// floating-point <charconv> (not in the WebAssembly, which never needs it).
#if defined(__cpp_lib_to_chars)
std::string format_shortest(double value);
#endif

}  // namespace tintora::text
