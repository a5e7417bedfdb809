#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tintora::cli {

// A request has five fields: SOURCE TARGET V1 V2 V3.
inline constexpr std::size_t request_fields = 5;

// The most fields a line's reader looks at: a difference's two colours, SOURCE V1 V2 V3 each.
inline constexpr std::size_t max_fields = 8;

// What separates the fields of a batch line: blanks, a comma, or a comma with blanks around it.
inline constexpr std::string_view field_blanks = " \t\r\v\f";
inline constexpr char field_comma = ',';

// The fields of one batch line. Fields are separated by blanks, by a comma, or by a comma with
// blanks around it; blanks at either end of the line are ignored. Two commas with only blanks
// between them hold an empty field, as does a comma at either end, so "RGB,HSV,1,,3" has an
// empty fourth field rather than four fields.
struct Fields {
    std::array<std::string_view, max_fields> text;  // the first eight fields
    std::size_t count = 0;                          // all fields, also beyond eight
};

Fields split_fields(std::string_view line) noexcept;

// Fields given one by one (the operands of a command line), the first eight kept.
template <typename Range> Fields fields_of(const Range& texts) noexcept
{
    Fields fields;
    for (const auto& text : texts) {
        if (fields.count < max_fields) {
            fields.text[fields.count] = text;
        }
        ++fields.count;
    }
    return fields;
}

// Whether a batch line carries no request: blank, or a comment whose first character other
// than a blank is "#".
bool is_skipped_line(std::string_view line) noexcept;

// What a byte is to the splitting of fields, one table lookup a byte.
enum CharClass : unsigned char { other, blank, comma };

inline constexpr std::array<CharClass, 256> char_classes = [] {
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

// The first byte from `p` on that is not a blank, or `end`.
constexpr const char* skip_blanks(const char* p, const char* end) noexcept
{
    while (p != end && class_of(*p) == blank) {
        ++p;
    }
    return p;
}

}  // namespace tintora::cli
