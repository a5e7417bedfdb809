#pragma once

#include <cstdint>
#include <string_view>

// CSS numbers read exactly. A percentage or an angle in grad or turn is a number times a
// whole factor and a power of ten, so its value is taken as the double nearest to that exact
// product, not as the product of two rounded numbers: 12.5% of 125 is 15.625, and 33.3% of 255
// is the double nearest to 84.915 (33.3 × 2.55 in doubles gives the one above it).
namespace tintora::text {

// The value of a CSS number's text times factor · 10^power: the double nearest to the exact
// product, ties to the even one. The text is what CSS reads as a <number>: an optional sign,
// digits with an optional point followed by at least one digit, an optional exponent ("e" or
// "E", an optional sign, digits): "+1", "-.5", "12.5e-3". factor is 1 to 1000. A product
// beyond the doubles is the largest double of its sign and one too small for them is 0: CSS
// takes a number it cannot hold as the nearest one it can.
//
// A number of at most 19 significant digits whose product with the factor is at most 2^53, with
// at most 22 powers of ten to apply, is one exact integer and one exact power of ten, and a
// single IEEE product or quotient rounds it correctly. Any other goes through std::from_chars
// on the decimal digits of the exact product (its leading 780 digits and, if any digit after
// them is not 0, a last 1 that stands for them, which decides every rounding the same way).
double scaled_css_number(std::string_view number, std::uint32_t factor = 1, int power = 0) noexcept;

// A number's decimal value as a whole number of at most 19 digits and a power of ten within
// ±10^6, as nearly every number written is: exactly ±whole · 10^scale. `fits` is false if the
// number is not read so (more digits, or a far exponent), and its text is then to be read.
struct ShortDecimal {
    std::uint64_t whole = 0;
    std::int32_t scale = 0;
    bool negative = false;
    bool fits = false;
};

// The number `text` is, read as a short decimal.
ShortDecimal short_decimal(std::string_view number) noexcept;

// scaled_css_number from the number already read as a short decimal (as the tokenizer reads it
// on its way), or from its text when it does not fit one.
double scaled_css_number(const ShortDecimal& decimal, std::string_view number, std::uint32_t factor,
                         int power) noexcept;

// The text of a CSS number of radians, in degrees: its value times 180/π in double-double
// arithmetic (180/π to 106 bits, the number's decimal value to about 100 bits), rounded once.
// That is the correctly rounded value unless the exact product lies within about 2^-98 of its
// size of a midpoint between two doubles. A number of more than 19 significant digits, or
// beyond 10^±290, is first rounded to a double, which can move the result by one unit in the
// last place.
double radians_css_number_in_degrees(std::string_view number) noexcept;

}  // namespace tintora::text
