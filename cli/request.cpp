#include "cli/request.hpp"

#include "cli/hex_request.hpp"
#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"
#include "text/number_text.hpp"
#include "text/quote.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace cli {
namespace {

// Character classes for splitting, one table lookup a byte.
enum CharClass : unsigned char { other, blank, comma };

constexpr std::array<CharClass, 256> char_classes = [] {
    std::array<CharClass, 256> classes{};
    for (const char c : field_blanks) {
        classes[static_cast<unsigned char>(c)] = blank;
    }
    classes[static_cast<unsigned char>(field_comma)] = comma;
    return classes;
}();

constexpr CharClass class_of(char c)
{
    return char_classes[static_cast<unsigned char>(c)];
}

// The word reader finds the end of a field as the first byte below '*' or a comma: every blank
// lies below '*', and no byte of a system name or a number does, nor is a comma.
constexpr bool is_stop_byte(char c)
{
    return static_cast<unsigned char>(c) < '*' || c == field_comma;
}

static_assert([] {
    for (const char c : field_blanks) {
        if (!is_stop_byte(c)) {
            return false;
        }
    }
    for (const conversion::ColourSystem& row : conversion::colour_systems) {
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

constexpr std::size_t skip_blanks(std::string_view s, std::size_t i)
{
    while (i < s.size() && class_of(s[i]) == blank) {
        ++i;
    }
    return i;
}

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
// its high bit: those below '*' (blanks and every control character among them) and commas,
// and every byte from `room` on (at least 0), which lies past the text. Only the lowest mark is
// exact: the marks above it may be set by a borrow.
[[gnu::always_inline]] inline std::uint64_t field_stops(std::uint64_t word, std::ptrdiff_t room)
{
    const std::uint64_t below_star = (word - ones * '*') & ~word & highs;
    const std::uint64_t commas = word ^ (ones * field_comma);  // a zero byte for each comma
    const std::uint64_t comma = (commas - ones) & ~commas & highs;
    // Shifted in two steps, as a shift by 64 would not be defined; no branch either way.
    const std::uint64_t past_text = (highs << (8 * std::clamp<std::ptrdiff_t>(room, 0, 7)))
                                    << (room >= 8 ? 8 : 0);
    return below_star | comma | past_text;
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

[[gnu::always_inline]] inline ShortField short_field(const char* p, const char* end)
{
    const std::uint64_t word = load_word(p);
    const auto length = static_cast<unsigned>(std::countr_zero(field_stops(word, end - p)) / 8);
    if (length == 8) {
        return {0, 0};
    }
    return {word & low_bytes(length), length};
}

// Steps over a field of `length` bytes at p and the one separator after it, or, for the last
// field, checks that the line ends there.
bool step_over(const char*& p, const char* end, unsigned length, bool last)
{
    p += length;
    if (last) {
        return p == end;
    }
    if (p == end) {
        return false;
    }
    // One separator: a tab, a blank or a comma. Any other, or more than one, is for the long way.
    const auto c = static_cast<unsigned char>(*p++);
    constexpr std::uint64_t separators =
        std::uint64_t{1} << '\t' | std::uint64_t{1} << ' ' | std::uint64_t{1} << field_comma;
    return c < 64 && (separators >> c & 1) != 0;
}

// The whole number of up to eight decimal digits, one a byte and the first in the lowest, each
// as its value 0 to 9: three multiplications add neighbours, pairs and quadruples.
std::uint64_t eight_digits(std::uint64_t digits)
{
    digits = (digits * (10 * 256 + 1)) >> 8;
    digits = ((digits & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
    return ((digits & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// A value field of at most seven bytes after an optional sign: digits with at most one point
// among them. The value is read_short_decimal's: the digits as a whole number, exact, divided
// once by the power of ten of the decimals. False for any other field.
bool read_word_value(const char*& p, const char* end, bool last, double& value)
{
    static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    if (p == end) {
        return false;  // a separator ended the line: the sign below must not step past it
    }
    // No branches on the sign, which half the values of some systems carry.
    const char first = *p;
    const bool negative = first == '-';
    p += static_cast<int>(negative | (first == '+'));
    const ShortField field = short_field(p, end);
    if (field.length == 0) {
        return false;
    }
    const std::uint64_t values = field.bytes ^ (ones * '0');  // a digit's byte: its value 0 to 9
    const std::uint64_t in_field = low_bytes(field.length);
    // The high bit of each byte that is not a digit. A byte of 0x8a or more carries into the
    // byte above; that only adds marks above a byte that is marked already.
    const std::uint64_t not_digits = ((values + ones * (128 - 10)) | values) & highs & in_field;
    std::uint64_t digits = values & in_field;
    unsigned count = field.length;
    unsigned decimals = 0;
    if (not_digits != 0) {
        const auto point = static_cast<unsigned>(std::countr_zero(not_digits) / 8);
        if ((not_digits & (not_digits - 1)) != 0 || (field.bytes >> (8 * point) & 0xff) != '.' ||
            field.length == 1) {
            return false;
        }
        const std::uint64_t before = low_bytes(point);
        digits = (values & before) | ((values >> 8) & (in_field >> 8) & ~before);
        count = field.length - 1;
        decimals = count - point;
    }
    if (!step_over(p, end, field.length, last)) {
        return false;
    }
    // Placed at the top of the word, below them are leading zeros.
    const auto whole = static_cast<double>(eight_digits(digits << (8 * (8 - count))));
    // The sign goes on before the division, which gives -(w / 10^d) for -w as well: nothing
    // waits for the quotient.
    const double signed_whole =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(whole) | std::uint64_t{negative} << 63);
    value = signed_whole / powers_of_ten[decimals];
    return true;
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
    const ShortField source_name = short_field(p, end);
    if (source_name.length == 0 || !step_over(p, end, source_name.length, false)) {
        return false;
    }
    const ShortField target_name = short_field(p, end);
    if (target_name.length == 0 || !step_over(p, end, target_name.length, false)) {
        return false;
    }
    request.source = conversion::system_from_packed(source_name.bytes, source_name.length);
    request.target = conversion::system_from_packed(target_name.bytes, target_name.length);
    if (request.source == 0 || request.target == 0) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!read_word_value(p, end, i == 2, request.values[i])) {
            return false;
        }
    }
    return !checked || !conversion::first_out_of_range(request.source, request.values[0],
                                                       request.values[1], request.values[2]);
}

Fields split_fields(std::string_view line) noexcept
{
    Fields fields;
    const char* p = line.data();
    const char* const end = p + line.size();
    const auto skip = [&p, end] { p += skip_blanks(std::string_view(p, end - p), 0); };
    const auto add = [&fields](const char* first, const char* last) {
        if (fields.count < request_fields) {
            fields.text[fields.count] = {first, static_cast<std::size_t>(last - first)};
        }
        ++fields.count;
    };
    skip();
    while (p != end) {
        const char* const start = p;
        while (p != end && class_of(*p) == other) {
            ++p;
        }
        add(start, p);
        skip();
        if (p != end && *p == ',') {
            ++p;
            skip();
            if (p == end) {
                add(p, p);  // a comma at the end leaves an empty last field
            }
        }
    }
    return fields;
}

bool is_skipped_line(std::string_view line) noexcept
{
    const std::size_t i = skip_blanks(line, 0);
    return i == line.size() || line[i] == '#';
}

std::variant<Request, Rejection> read_request(const Fields& fields, bool checked) noexcept
{
    using Kind = Rejection::Kind;
    if (fields.count != 0 && names_hex_source(fields.text[0])) {
        return read_hex_request(fields);
    }
    if (fields.count != request_fields) {
        return Rejection{Kind::field_count, fields.count};
    }
    const std::optional<int> source = conversion::system_from_text(fields.text[0]);
    if (!source) {
        return Rejection{Kind::unknown_system, 0};
    }
    const std::optional<int> target = conversion::system_from_text(fields.text[1]);
    if (!target) {
        return Rejection{Kind::unknown_system, 1};
    }
    Request request{*source, *target, {}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> value = text::parse_number(fields.text[2 + i]);
        if (!value) {
            return Rejection{Kind::not_a_number, 2 + i};
        }
        request.values[i] = *value;
    }
    if (checked) {
        const auto [k1, l1, m1] = request.values;
        if (const auto outside = conversion::first_out_of_range(request.source, k1, l1, m1)) {
            return Rejection{Kind::out_of_range, 2 + *outside};
        }
    }
    return request;
}

std::string describe(const Rejection& rejection, const Fields& fields)
{
    using Kind = Rejection::Kind;
    switch (rejection.kind) {
    case Kind::field_count:
        return "expected " + std::to_string(request_fields) +
               " fields (SOURCE TARGET V1 V2 V3), found " + std::to_string(rejection.field);
    case Kind::unknown_system:
        return std::string(rejection.field == 0 ? "unknown source system: "
                                                : "unknown target system: ") +
               text::quote_text(fields.text[rejection.field]);
    case Kind::hex_field_count:
    case Kind::bad_hex_colour: return describe_hex(rejection, fields);
    case Kind::not_a_number:
    case Kind::out_of_range: break;
    }
    // Both value failures name the value by its number and its letter in the source system.
    const std::size_t index = rejection.field - 2;
    const conversion::ColourSystem& row =
        conversion::system_row(conversion::system_from_text(fields.text[0]).value_or(1));
    std::string text =
        "value " + std::to_string(index + 1) + " (" + std::string(row.letters[index]) + ") ";
    if (rejection.kind == Kind::not_a_number) {
        text += "is not a number: ";
    } else {
        text += "is outside ";
        text += index == 0 ? row.first_range_text : row.range_text;
        text += ": ";
    }
    return text + text::quote_text(fields.text[rejection.field]);
}

}  // namespace cli
