#pragma once

#include "cli/padded_line.hpp"
#include "conversion/triple.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

// Whether a batch line carries no request: blank, or a comment whose first character other
// than a blank is "#".
bool is_skipped_line(std::string_view line) noexcept;

// A request that passed every check: systems 1 to 7 and three numbers.
struct Request {
    int source;
    int target;
    conversion::Triple values;
};

// Why a request was refused, in the order the checks run. The hex_ kinds belong to a request
// from the hex source (hex_request.hpp).
struct Rejection {
    enum class Kind {
        field_count,
        unknown_system,
        not_a_number,
        out_of_range,
        hex_field_count,
        bad_hex_colour
    };
    Kind kind;
    std::size_t field;  // the field at fault, 0 to 4 (field_count, hex_field_count: the number
                        // of fields)
};

// Reads the fields of a request: the two systems by name or number, the three values with the
// start window's field parser, and, when `checked`, the source system's range test. Unchecked,
// the values must still be numbers. A first field that names the hex source ("HEX") makes it a
// hex request instead: HEX TARGET COLOUR (hex_request.hpp). Makes no allocation.
std::variant<Request, Rejection> read_request(const Fields& fields, bool checked) noexcept;

// Reads the three values of a colour of system `source` from the fields `first` to `first` + 2
// with the start window's field parser and, when `checked`, the system's range test: nothing
// when they pass, else the fault of the first wrong one (not_a_number or out_of_range, at its
// field).
std::optional<Rejection> read_values(const Fields& fields, std::size_t first, int source,
                                     bool checked, conversion::Triple& values) noexcept;

// The request of a line in the shape nearly every batch line has, read a word at a time: five
// fields with the separators of split_fields between them and blanks around them, two system
// names of at most seven bytes and three decimal values that fit Clinger's fast path (an
// optional sign; digits with an optional point, which read as one whole number are at most
// 2^53; an optional exponent of at most four digits; at most 22 places of scale in all), in
// range where `checked`. The request is written to `request`; false for any other line, which
// read_request(split_fields(line), checked) then reads or refuses; whatever this gives, that
// gives too.
bool read_padded_request(PaddedLine line, bool checked, Request& request) noexcept;

// The sentence for a value that is not a number or is out of range (`kind`): value `index` (0
// to 2) of the system a text names, quoting the field, such as
//   value 2 (G) is outside 0 ~ 255: "256"
std::string describe_value(Rejection::Kind kind, std::string_view system, std::size_t index,
                           std::string_view field);

// A sentence for a rejection, quoting the field at fault, such as
//   value 2 (G) is not a number: "abc"
std::string describe(const Rejection& rejection, const Fields& fields);

}  // namespace tintora::cli
