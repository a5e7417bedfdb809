#include "cli/requests/word_reader.hpp"

#include "cli/requests/fields.hpp"
#include "cli/requests/hex_request.hpp"
#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"
#include "text/powers_of_ten.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <variant>

namespace tintora::cli {
namespace {

// The word reader finds the end of a field as the first byte below '(' or a comma: every blank
// lies below '(', and no byte of a system name (the parentheses of LCh(ab) among them) or of a
// number does, nor is a comma.
constexpr bool is_stop_byte(char c)
{
    return static_cast<unsigned char>(c) < '(' || c == field_comma;
}

static_assert([] {
    for (const char c : field_blanks) {
        if (!is_stop_byte(c)) {
            return false;
        }
    }
    for (const conversion::ColourSystem& row : conversion::all_systems) {
        for (const char c : row.name) {
            if (is_stop_byte(c)) {
                return false;
            }
        }
    }
    for (const char c : std::string_view("0123456789.+-eE LabLuvHEXhex")) {
        if (c != ' ' && is_stop_byte(c)) {
            return false;
        }
    }
    return true;
}());

constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t highs = 0x8080808080808080;

// Eight bytes of text from p, the first in the lowest byte (on a little-endian machine).
std::uint64_t load_word(const char* p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The bytes of a word of text that cannot be part of a system name or a number, each marked by
// its high bit: those below '(' (blanks and every control character among them, and the line
// break or NUL that follows a padded line) and commas. Only the lowest mark is exact: the marks
// above it may be set by a borrow.
[[gnu::always_inline]] inline std::uint64_t field_stops(std::uint64_t word)
{
    const std::uint64_t below_paren = (word - ones * '(') & ~word & highs;
    const std::uint64_t commas = word ^ (ones * field_comma);  // a zero byte for each comma
    const std::uint64_t comma = (commas - ones) & ~commas & highs;
    return below_paren | comma;
}

// The low `count` bytes of a word set, count 0 to 7.
std::uint64_t low_bytes(unsigned count)
{
    return (std::uint64_t{1} << (8 * count)) - 1;
}

// A field of one to seven bytes, read from the word that starts it: its bytes (zero above its
// last) and its length, 0 when the field is empty or longer.
struct ShortField {
    std::uint64_t bytes;
    unsigned length;
};

[[gnu::always_inline]] inline ShortField short_field(const char* p)
{
    const std::uint64_t word = load_word(p);
    const auto length = static_cast<unsigned>(std::countr_zero(field_stops(word)) / 8);
    if (length == 8) {
        return {0, 0};
    }
    return {word & low_bytes(length), length};
}

// Steps over the separator after a field: blanks, a comma, or a comma with blanks around it.
// False when there is none, or when the line ends after it (a trailing empty field or blanks
// at the end, which the long way reads).
[[gnu::always_inline]] inline bool skip_separator(const char*& p, const char* end)
{
    // Nearly always one tab or blank with a field after it. At the line's end, p[1] is the line
    // break or NUL behind it, which starts no field: the field read there then fails.
    if ((*p == '\t' || *p == ' ') && class_of(p[1]) == other) {
        ++p;
        return p != end;
    }
    // Or a comma and a blank, as ", " separates fields.
    if (*p == field_comma && p[1] == ' ' && class_of(p[2]) == other) {
        p += 2;
        return p != end;
    }
    const char* const start = p;
    p = skip_blanks(p, end);
    if (p != end && *p == field_comma) {
        ++p;
        p = skip_blanks(p, end);
    }
    return p != start && p != end;
}

// The whole number of up to eight decimal digits, one a byte and the first in the lowest, each
// as its value 0 to 9: three multiplications add neighbours, pairs and quadruples.
std::uint64_t eight_digits(std::uint64_t digits)
{
    digits = (digits * (10 * 256 + 1)) >> 8;
    digits = ((digits & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
    return ((digits & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// The digits that start at p, at most eight of them: how many, and their value as a whole
// number. The line break or NUL behind a padded line ends them there.
struct DigitRun {
    std::uint64_t value;
    unsigned count;
};

// The bytes of a word with each digit's byte turned into its value 0 to 9.
[[gnu::always_inline]] inline std::uint64_t digit_values(std::uint64_t word)
{
    return word ^ (ones * '0');
}

// The high bit of each byte of digit_values() that is not a digit. A byte of 0x8a or more
// carries into the byte above; that only adds marks above a byte that is marked already.
[[gnu::always_inline]] inline std::uint64_t not_digit_marks(std::uint64_t values)
{
    return ((values + ones * (128 - 10)) | values) & highs;
}

// The run of the `count` (0 to 8) lowest digit values of a word.
[[gnu::always_inline]] inline DigitRun run_of(std::uint64_t values, unsigned count)
{
    // The run at the top of the word, with leading zeros below it and the bytes after it gone;
    // shifted in two steps, as a shift by 64 for an empty run would not be defined.
    const unsigned shift = 4 * (8 - count);
    return {eight_digits((values << shift) << shift), count};
}

[[gnu::always_inline]] inline DigitRun digit_run(const char* p)
{
    const std::uint64_t values = digit_values(load_word(p));
    return run_of(values, static_cast<unsigned>(std::countr_zero(not_digit_marks(values))) / 8);
}

// Appends a run of digits to a mantissa; false when the mantissa would have more than 19 digits,
// which 64 bits may not hold.
[[gnu::always_inline]] inline bool append_digits(std::uint64_t& mantissa, unsigned& digits,
                                                 DigitRun run)
{
    if (digits + run.count > 19) {
        return false;
    }
    mantissa = mantissa * text::whole_powers_of_ten[run.count] + run.value;
    digits += run.count;
    return true;
}

// Up to sixteen digits at p: one or two runs of eight, the first given. False for more.
[[gnu::always_inline]] inline bool read_digits(DigitRun run, const char*& p,
                                               std::uint64_t& mantissa, unsigned& digits,
                                               unsigned& count)
{
    count = run.count;
    if (!append_digits(mantissa, digits, run)) {
        return false;
    }
    p += run.count;
    if (run.count == 8) {
        run = digit_run(p);
        if (!append_digits(mantissa, digits, run)) {
            return false;
        }
        count += run.count;
        p += run.count;
        if (run.count == 8 && static_cast<unsigned char>(*p - '0') < 10) {
            return false;
        }
    }
    return true;
}

// The exponent of a value at p, just past its "e" or "E": an optional sign and one to four
// digits, two of them (as printf writes them) told at once. False for anything else.
[[gnu::always_inline]] inline bool read_exponent(const char*& p, int& exponent)
{
    const bool negative = *p == '-';
    p += static_cast<int>(negative || *p == '+');
    DigitRun run{};
    const unsigned tens = static_cast<unsigned char>(p[0] - '0');
    const unsigned ones_digit = static_cast<unsigned char>(p[1] - '0');
    if (tens < 10 && ones_digit < 10 && static_cast<unsigned char>(p[2] - '0') >= 10) {
        run = {10 * tens + ones_digit, 2};
    } else {
        run = digit_run(p);
        if (run.count == 0 || run.count > 4) {
            return false;
        }
    }
    p += run.count;
    exponent = negative ? -static_cast<int>(run.value) : static_cast<int>(run.value);
    return true;
}

// whole · 10^scale with one rounding, for a whole number exact as a double: false beyond 22
// places either way, where the power of ten is not exact.
[[gnu::always_inline]] inline bool scale_exactly(double whole, int scale, double& value)
{
    if (scale < -22 || scale > 22) {
        return false;
    }
    value = scale >= 0 ? whole * text::exact_powers_of_ten[scale]
                       : whole / text::exact_powers_of_ten[-scale];
    return true;
}

// A value field at p, read as the long way reads it and to the same double: an optional sign,
// digits with an optional point and digits on at least one side of it, an optional exponent (e
// or E, an optional sign, one to four digits). The digits are read eight at a time into a whole
// number; with at most 2^53 as that number and at most 22 places of scale, it and the power of
// ten are exact, and one IEEE product or quotient is the correctly rounded value (Clinger's fast
// path), the double parse_number gives. False for anything else: more digits, a larger scale,
// other characters; the long way then reads the line. The line break or NUL behind a padded line
// ends a value at the line's end, as a separator would.
[[gnu::always_inline]] inline bool read_word_value(const char*& p, double& value)
{
    constexpr std::uint64_t max_exact = std::uint64_t{1} << 53;
    // No branches on the sign, which half the values of some systems carry.
    const char first = *p;
    const bool negative = first == '-';
    p += static_cast<int>(negative | (first == '+'));
    // The sign goes on before the product or quotient, which gives -(w · 10^s) for -w as well:
    // nothing waits for the result.
    const auto with_sign = [negative](double magnitude) {
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) |
                                     std::uint64_t{negative} << 63);
    };
    const std::uint64_t word = load_word(p);
    const std::uint64_t values = digit_values(word);
    const std::uint64_t not_digits = not_digit_marks(values);
    const auto whole_count = static_cast<unsigned>(std::countr_zero(not_digits)) / 8;
    // Nearly every value: digits with a point, its digits and what ends it in this word or the
    // next; taken out, the point leaves one whole number of at most 14 digits, exact as a double.
    if (whole_count < 7 && (word >> (8 * whole_count) & 0xff) == '.') {
        // Past the point, digits up to the first mark: the lowest mark there is exact, as the
        // point and the digits below it carry nothing upwards. 8 when every byte is a digit.
        auto decimals =
            static_cast<unsigned>(std::countr_zero(not_digits >> (8 * (whole_count + 1)))) / 8;
        const unsigned word_decimals = 7 - whole_count;  // the bytes of this word past the point
        const std::uint64_t before = low_bytes(whole_count);
        const std::uint64_t digit_bytes = (values & before) | ((values >> 8) & ~before);
        std::uint64_t mantissa = 0;
        unsigned length = 0;
        if (decimals < word_decimals) {
            const unsigned count = whole_count + decimals;
            if (count == 0) {
                return false;  // a point without digits
            }
            // Placed at the top of the word, below them are leading zeros.
            mantissa = eight_digits(digit_bytes << (8 * (8 - count)));
            length = whole_count + 1 + decimals;
        } else {
            // Seven digits in this word, and the decimals go on into the next one; the long way
            // below takes more than seven there.
            const DigitRun more = digit_run(p + 8);
            mantissa =
                eight_digits(digit_bytes << 8) * text::whole_powers_of_ten[more.count] + more.value;
            decimals = word_decimals + more.count;
            length = more.count == 8 ? 0 : 8 + more.count;
        }
        if (length != 0) {
            const double whole = with_sign(static_cast<double>(mantissa));
            p += length;
            if ((*p | 0x20) != 'e') {
                value = whole / text::exact_powers_of_ten[decimals];
                return true;
            }
            // An exponent follows, as in 1.2345e+02: the digits need not be read again.
            ++p;
            int exponent = 0;
            return read_exponent(p, exponent) &&
                   scale_exactly(whole, exponent - static_cast<int>(decimals), value);
        }
    }
    // A whole number of one to seven digits, ended by anything but a point or an exponent.
    if (whole_count - 1 < 7) {
        const char after = static_cast<char>(word >> (8 * whole_count) | 0x20);
        if (after != '.' && after != 'e') {
            p += whole_count;
            value = with_sign(static_cast<double>(run_of(values, whole_count).value));
            return true;
        }
    }
    std::uint64_t mantissa = 0;
    unsigned digits = 0;
    unsigned read_count = 0;
    if (!read_digits(run_of(values, whole_count), p, mantissa, digits, read_count)) {
        return false;
    }
    int scale = 0;
    if (*p == '.') {
        ++p;
        unsigned decimals = 0;
        if (!read_digits(digit_run(p), p, mantissa, digits, decimals)) {
            return false;
        }
        scale = -static_cast<int>(decimals);
    }
    if (digits == 0 || mantissa > max_exact) {
        return false;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        int exponent = 0;
        if (!read_exponent(p, exponent)) {
            return false;
        }
        scale += exponent;
    }
    return scale_exactly(with_sign(static_cast<double>(mantissa)), scale, value);  // exact: <= 2^53
}

// A system name at p: one to eight bytes up to the next separator, looked up from the word.
[[gnu::always_inline]] inline int read_word_name(const char*& p)
{
    const ShortField name = short_field(p);
    p += name.length;
    return name.length == 0 ? 0 : conversion::system_from_packed(name.bytes, name.length);
}

// The three values of a colour at p, with the separators between them.
[[gnu::always_inline]] inline bool read_word_values(const char*& p, const char* end,
                                                    conversion::Triple& values)
{
    for (std::size_t i = 0; i < 3; ++i) {
        if (!read_word_value(p, values[i]) || (i < 2 && !skip_separator(p, end))) {
            return false;
        }
    }
    return true;
}

// Whether values of `system` pass its range test, or need not.
[[gnu::always_inline]] inline bool passes(bool checked, int system,
                                          const conversion::Triple& values)
{
    return !checked || !conversion::first_out_of_range(system, values[0], values[1], values[2]);
}

// The word "hex" in any letter case, as the bytes of a short field: setting each byte's 0x20
// bit turns exactly H and h into h, E and e into e, X and x into x.
constexpr std::uint64_t hex_word = 'h' | 'e' << 8 | 'x' << 16;

// A colour of a difference at p: SOURCE V1 V2 V3, or HEX and a hex colour, with the separators
// between them; in range where `checked`. False for anything else.
[[gnu::always_inline]] inline bool read_word_colour(const char*& p, const char* end, bool checked,
                                                    Colour& colour)
{
    const ShortField name = short_field(p);
    p += name.length;
    if (name.length == 0 || !skip_separator(p, end)) {
        return false;
    }
    if (name.length == 3 && (name.bytes | 0x202020) == hex_word) {
        // "#" (below '(', so a field stop of its own) and up to six hex digits.
        const char* const first = p;
        p += static_cast<int>(*p == '#');
        const ShortField digits = short_field(p);
        p += digits.length;
        const auto rgb =
            hex_colour_values(std::string_view(first, static_cast<std::size_t>(p - first)));
        const auto* values = std::get_if<conversion::Triple>(&rgb);
        if (digits.length == 0 || values == nullptr) {
            return false;
        }
        colour = {conversion::system_no::rgb, *values};
        return true;
    }
    colour.source = conversion::system_from_packed(name.bytes, name.length);
    return colour.source != 0 && read_word_values(p, end, colour.values) &&
           passes(checked, colour.source, colour.values);
}

}  // namespace

bool read_padded_request(PaddedLine padded, bool checked, Request& request) noexcept
{
    if constexpr (std::endian::native != std::endian::little) {
        return false;  // the words' bytes are read lowest first
    }
    const std::string_view line = padded.text();
    const char* p = line.data();
    const char* const end = p + line.size();
    p = skip_blanks(p, end);
    if (p == end) {
        return false;
    }
    request.source = read_word_name(p);
    if (request.source == 0 || !skip_separator(p, end)) {
        return false;
    }
    request.target = read_word_name(p);
    if (request.target == 0 || !skip_separator(p, end)) {
        return false;
    }
    if (!read_word_values(p, end, request.values)) {
        return false;
    }
    p = skip_blanks(p, end);
    return p == end && passes(checked, request.source, request.values);
}

bool read_padded_difference(PaddedLine padded, bool checked, DifferenceRequest& request) noexcept
{
    if constexpr (std::endian::native != std::endian::little) {
        return false;  // the words' bytes are read lowest first
    }
    const std::string_view line = padded.text();
    const char* p = line.data();
    const char* const end = p + line.size();
    p = skip_blanks(p, end);
    if (p == end || !read_word_colour(p, end, checked, request.reference) ||
        !skip_separator(p, end) || !read_word_colour(p, end, checked, request.sample)) {
        return false;
    }
    p = skip_blanks(p, end);
    return p == end;
}

}  // namespace tintora::cli
