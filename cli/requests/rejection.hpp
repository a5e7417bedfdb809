#pragma once

#include "text/hex_colour.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace tintora::cli {

// Why a line's request, or a colour of a difference, was refused, with all its sentence needs:
// the field at fault as it was written and what reading it found out, so that the sentence is
// made without reading anything again.
struct Rejection {
    enum class Kind {
        field_count,             // `field`: the number of fields (five are wanted)
        difference_field_count,  // `field`: the number of fields (two colours are wanted)
        unknown_system,          // `text`: the field, a source's or a target's
        not_a_number,            // `text`, and the value's `system` and `value`
        out_of_range,            // `text`, and the value's `system` and `value`
        hex_field_count,         // `field`: the number of fields; `text`: a fourth field
        bad_hex_colour,          // `text`, and `hex_fault`
    };
    Kind kind = Kind::field_count;
    // The field at fault, counted from 0 over the whole line; for the counts, how many fields
    // there are.
    std::size_t field = 0;
    // The text of that field, which lives as long as the line.
    std::string_view text{};
    // For a value: its colour's system (its letters and ranges) and which value, 0 to 2.
    int system = 0;
    std::size_t value = 0;
    text::HexFault hex_fault = text::HexFault::empty;
    // In a difference, the colour at fault, 1 or 2; 0 otherwise.
    int colour = 0;
};

// The sentence for a rejection, quoting the field at fault, such as
//   value 2 (G) is not a number: "abc"
//   colour 2: value 1 (L*) is outside 0 ~ 100: "101"
std::string describe(const Rejection& rejection);

}  // namespace tintora::cli
