#include "cli/request.hpp"

#include "cli/hex_request.hpp"
#include "cli/system_names.hpp"
#include "conversion/number_text.hpp"
#include "conversion/systems.hpp"

#include <array>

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

}  // namespace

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
        return "expected 5 fields (SOURCE TARGET V1 V2 V3), found " +
               std::to_string(rejection.field);
    case Kind::unknown_system:
        return std::string(rejection.field == 0 ? "unknown source system: "
                                                : "unknown target system: ") +
               conversion::quote_text(fields.text[rejection.field]);
    case Kind::hex_field_count:
    case Kind::bad_hex_colour:
        return describe_hex(rejection, fields);
    case Kind::not_a_number:
    case Kind::out_of_range:
        break;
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
