#pragma once

#include "cli/request.hpp"
#include "conversion/triple.hpp"
#include "text/fixed_text.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

// tintora-convert --difference: how far apart two colours are, in CIE76, CIE94 and CIEDE2000.
namespace tintora::cli {

// One colour of a difference: SOURCE V1 V2 V3, or HEX #RRGGBB for the sRGB colour with those
// bytes (which is RGB with the bytes' values).
struct Colour {
    int source;
    conversion::Triple values;
};

// A difference's two colours, the first the reference (for CIE94).
struct DifferenceRequest {
    Colour reference;
    Colour sample;
};

// A difference request refused: the fault, its field counted over the whole line, and which
// colour it belongs to (1 or 2; 0 for a wrong number of fields).
struct DifferenceRejection {
    Rejection fault;
    int colour;
    std::size_t first_field;  // where that colour starts
};

// Reads the fields of a difference: two colours, each SOURCE V1 V2 V3 or HEX #RRGGBB, so four
// to eight fields; the systems by name or number, the values with the start window's field
// parser, and, when `checked`, each source system's range test.
std::variant<DifferenceRequest, DifferenceRejection> read_difference(const Fields& fields,
                                                                     bool checked) noexcept;

// A sentence for a refused difference, naming the colour and quoting the field at fault:
//   colour 2: value 1 (L*) is outside 0 ~ 100: "101"
std::string describe(const DifferenceRejection& rejection, const Fields& fields);

// The two colours in L*a*b* (each taken there by the conversion cycle; a L*a*b* colour stays as
// it is given, a LCh(ab) colour changes only its coordinates) and how far apart they are.
struct Difference {
    conversion::Triple reference_lab;
    conversion::Triple sample_lab;
    double cie76;
    double cie94;  // the first colour the reference
    double ciede2000;
};

Difference difference_of(const DifferenceRequest& request);

// What tintora-convert --difference shows for one pair:
//   CIE76 = 4.0011
//   CIE94 = 1.3950
//   CIEDE2000 = 2.0425
std::string difference_text(const Difference& difference);

// The longest row: nine numbers and their separators.
inline constexpr std::size_t max_difference_row_length = 9 * text::fixed_text_capacity + 9;

// The header line of a --difference batch, line break included.
inline constexpr std::string_view difference_header =
    "L1\ta1\tb1\tL2\ta2\tb2\tcie76\tcie94\tciede2000\n";

// Writes the row of one pair, line break included (the two colours' L*a*b* with two decimals,
// the differences with four), to `out`, which must have room for max_difference_row_length
// characters; returns the end of what was written.
char* write_difference_row(char* out, const Difference& difference);

}  // namespace tintora::cli
