#include "cli/request.hpp"

#include "cli/hex_request.hpp"
#include "cli/system_names.hpp"
#include "conversion/number_text.hpp"
#include "conversion/systems.hpp"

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
    for (const char c : {' ', '\t', '\r', '\v', '\f'}) {
        classes[static_cast<unsigned char>(c)] = blank;
    }
    classes[static_cast<unsigned char>(',')] = comma;
    return classes;
}();

constexpr CharClass class_of(char c)
{
    return char_classes[static_cast<unsigned char>(c)];
}

constexpr std::size_t skip_blanks(std::string_view s, std::size_t i)
{
    while (i < s.size() && class_of(s[i]) == blank) {
        ++i;
    }
    return i;
}

// The end of a field of a plain line that starts at p: the first byte that cannot be part of a
// system name or a number, that is one below '*' (blanks and every control character among
// them) or a comma. Eight bytes are looked at together where eight remain, so that a field of up
// to eight characters costs one step rather than a branch a character, whose end no processor
// predicts. (For the lowest byte that matches, the bit tricks below are exact; bits above it may
// be set by a borrow, and only the lowest is used.)
const char* end_of_plain_field(const char* p, const char* end)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    // The lowest byte of a word read from memory is its first only on little-endian machines.
    while (std::endian::native == std::endian::little && end - p >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t below_star = (word - ones * '*') & ~word & highs;
        const std::uint64_t commas = word ^ (ones * ',');  // a zero byte for each comma
        const std::uint64_t comma = (commas - ones) & ~commas & highs;
        if (const std::uint64_t stops = below_star | comma; stops != 0) {
            return p + std::countr_zero(stops) / 8;
        }
        p += 8;
    }
    while (p != end && static_cast<unsigned char>(*p) >= '*' && *p != ',') {
        ++p;
    }
    return p;
}

// A value of a plain line: an optional sign, then a decimal that Clinger's fast path reads.
std::optional<double> read_plain_value(std::string_view text) noexcept
{
    const bool negative = text.starts_with('-');
    if (text.starts_with('-') || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const std::optional<double> magnitude = conversion::read_short_decimal(text);
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

}  // namespace

std::optional<Request> read_plain_request(std::string_view line, bool checked) noexcept
{
    const char* p = line.data();
    const char* const end = p + line.size();
    std::array<std::string_view, request_fields> fields;
    for (std::size_t i = 0; i < request_fields; ++i) {
        const char* const start = p;
        p = end_of_plain_field(p, end);
        if (p == start) {
            return std::nullopt;  // an empty field, or blanks where a field should start
        }
        fields[i] = {start, static_cast<std::size_t>(p - start)};
        if (i + 1 < request_fields) {
            if (p == end || !(*p == '\t' || *p == ' ' || *p == ',')) {
                return std::nullopt;
            }
            ++p;
        }
    }
    if (p != end) {
        return std::nullopt;
    }
    const std::optional<int> source = system_from_text(fields[0]);
    const std::optional<int> target = system_from_text(fields[1]);
    if (!source || !target) {
        return std::nullopt;
    }
    Request request{*source, *target, {}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> value = read_plain_value(fields[2 + i]);
        if (!value) {
            return std::nullopt;
        }
        request.values[i] = *value;
    }
    if (checked) {
        const auto [k1, l1, m1] = request.values;
        if (conversion::first_out_of_range(request.source, k1, l1, m1)) {
            return std::nullopt;
        }
    }
    return request;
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
    const std::optional<int> source = system_from_text(fields.text[0]);
    if (!source) {
        return Rejection{Kind::unknown_system, 0};
    }
    const std::optional<int> target = system_from_text(fields.text[1]);
    if (!target) {
        return Rejection{Kind::unknown_system, 1};
    }
    Request request{*source, *target, {}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> value = conversion::parse_number(fields.text[2 + i]);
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
               conversion::quote_text(fields.text[rejection.field]);
    case Kind::hex_field_count:
    case Kind::bad_hex_colour: return describe_hex(rejection, fields);
    case Kind::not_a_number:
    case Kind::out_of_range: break;
    }
    // Both value failures name the value by its number and its letter in the source system.
    const std::size_t index = rejection.field - 2;
    const conversion::ColourSystem& row =
        conversion::system_row(system_from_text(fields.text[0]).value_or(1));
    std::string text =
        "value " + std::to_string(index + 1) + " (" + std::string(row.letters[index]) + ") ";
    if (rejection.kind == Kind::not_a_number) {
        text += "is not a number: ";
    } else {
        text += "is outside ";
        text += index == 0 ? row.first_range_text : row.range_text;
        text += ": ";
    }
    return text + conversion::quote_text(fields.text[rejection.field]);
}

}  // namespace cli
