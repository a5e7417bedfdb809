#pragma once

#include "cli/requests/fields.hpp"
#include "cli/requests/rejection.hpp"
#include "conversion/triple.hpp"

#include <cstddef>
#include <optional>
#include <variant>

namespace tintora::cli {

// A request that passed every check: two systems (1 to 9) and three numbers.
struct Request {
    int source;
    int target;
    conversion::Triple values;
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

}  // namespace tintora::cli
