#pragma once

#include "cli/requests/fields.hpp"
#include "cli/requests/rejection.hpp"
#include "conversion/triple.hpp"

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

// Reads the fields of a difference: two colours, each SOURCE V1 V2 V3 or HEX #RRGGBB, so four
// to eight fields; the systems by name or number, the values with the start window's field
// parser, and, when `checked`, each source system's range test. A rejection names its colour (1
// or 2) and counts its field over the whole line; a wrong number of fields is
// Kind::difference_field_count.
std::variant<DifferenceRequest, Rejection> read_difference(const Fields& fields,
                                                           bool checked) noexcept;

// The two colours in L*a*b* (each taken there by the conversion cycle, with nothing computed
// but its L*a*b*; a L*a*b* colour stays as it is given, a LCh(ab) colour changes only its
// coordinates) and how far apart they are.
struct Difference {
    conversion::Triple reference_lab;
    conversion::Triple sample_lab;
    double cie76;
    double cie94;  // the first colour the reference
    double ciede2000;
};

Difference difference_of(const DifferenceRequest& request) noexcept;

}  // namespace tintora::cli
