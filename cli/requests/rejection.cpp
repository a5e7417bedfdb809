/*
 * Builds the sentence for a Rejection from what it carries, without reading the line again.
 * sentence picks the wording by kind. The two value kinds share a tail that takes the letters and
 * range text from the system's row. describe adds "colour N: " for a colour of a difference.
 */
#include "cli/requests/rejection.hpp"

#include "cli/requests/fields.hpp"
#include "cli/requests/hex_request.hpp"
#include "conversion/systems.hpp"
#include "text/quote.hpp"

namespace tintora::cli {
namespace {

std::string sentence(const Rejection& r)
{
    using Kind = Rejection::Kind;
    switch (r.kind) {
    case Kind::field_count:
        // For the count kinds, r.field holds how many fields there were, not a position.
        return "expected " + std::to_string(request_fields) +
               " fields (SOURCE TARGET V1 V2 V3), found " + std::to_string(r.field);
    case Kind::difference_field_count:
        return "expected 8 fields (SOURCE V1 V2 V3 SOURCE V1 V2 V3; HEX #RRGGBB in place of a "
               "colour's four), found " +
               std::to_string(r.field);
    case Kind::unknown_system: {
        // In a difference a system field is neither a source nor a target. Otherwise field 0 is
        // the source and any other field is the target.
        const char* which =
            r.colour != 0 ? "unknown system: "
                          : (r.field == 0 ? "unknown source system: " : "unknown target system: ");
        return which + text::quote_text(r.text);
    }
    case Kind::hex_field_count:
        // A count above three means there was a fourth field, which is quoted. With fewer fields,
        // the count is given instead.
        if (r.field > hex_request_fields) {
            return "a second value after the hex colour: " + text::quote_text(r.text);
        }
        return "expected " + std::to_string(hex_request_fields) +
               " fields (HEX TARGET #RRGGBB), found " + std::to_string(r.field);
    case Kind::bad_hex_colour: {
        std::string why;
        switch (r.hex_fault) {
        case text::HexFault::empty: why = "is empty"; break;
        case text::HexFault::not_hex_digit: why = "has a character that is not a hex digit"; break;
        case text::HexFault::wrong_length:
            // The digit count is taken from the quoted text itself.
            why = "has " + std::to_string(text::hex_digit_count(r.text)) + " digits, not 3 or 6";
            break;
        }
        return "hex colour " + why + ": " + text::quote_text(r.text);
    }
    case Kind::not_a_number:
    case Kind::out_of_range: break;
    }
    // Only not_a_number and out_of_range reach this point, as every other kind returns above.
    // r.value (0 to 2) indexes the system's letters and is shown counted from 1.
    const conversion::ColourSystem& row = conversion::system_row(r.system);
    std::string text =
        "value " + std::to_string(r.value + 1) + " (" + std::string(row.letters[r.value]) + ") ";
    if (r.kind == Kind::not_a_number) {
        text += "is not a number: ";
    } else {
        text += "is outside ";
        text += conversion::range_text(row, r.value);
        text += ": ";
    }
    return text + text::quote_text(r.text);
}

}  // namespace

std::string describe(const Rejection& rejection)
{
    // The field count of a difference concerns the whole line, not one colour, so it gets no
    // prefix.
    if (rejection.colour != 0 && rejection.kind != Rejection::Kind::difference_field_count) {
        return "colour " + std::to_string(rejection.colour) + ": " + sentence(rejection);
    }
    return sentence(rejection);
}

}  // namespace tintora::cli
