/*
 * Reads and answers difference requests: two colours, each given either as a system and three
 * values or as hex and a colour. read_difference checks the total field count first. It then reads
 * the reference and the sample in that order and stops at the first fault, recording which colour
 * it was and where that colour starts. difference_of takes both colours to L*a*b* through the
 * conversion cycle and computes the three differences. describe, difference_text and
 * write_difference_row turn faults and results into text.
 */
#include "cli/difference.hpp"

#include "cli/hex_request.hpp"
#include "colorimetry/colour_difference.hpp"
#include "conversion/cycle.hpp"
#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"
#include "text/number_text.hpp"
#include "text/quote.hpp"

#include <optional>

namespace tintora::cli {
namespace {

using Kind = Rejection::Kind;

// How many fields a colour that starts with `first` takes: HEX #RRGGBB, or SOURCE V1 V2 V3.
std::size_t colour_fields(std::string_view first)
{
    // For "HEX #102030 LAB 50 0 0", the first colour takes 2 fields, the second starts at field 2
    // and takes 4, making 6 in all.
    return names_hex_source(first) ? 2 : 4;
}

// The colour whose fields start at `first`, or the fault of its first wrong field.
std::variant<Colour, Rejection> read_colour(const Fields& fields, std::size_t first,
                                            bool checked) noexcept
{
    // A hex colour becomes an RGB colour whose values are the three bytes.
    if (names_hex_source(fields.text[first])) {
        const std::optional<conversion::Triple> rgb = hex_colour_values(fields.text[first + 1]);
        if (!rgb) {
            // The fault points at the hex text, one field after the word naming it.
            return Rejection{Kind::bad_hex_colour, first + 1};
        }
        return Colour{conversion::system_no::rgb, *rgb};
    }
    const std::optional<int> source = conversion::system_from_text(fields.text[first]);
    if (!source) {
        return Rejection{Kind::unknown_system, first};
    }
    Colour colour{*source, {}};
    if (const std::optional<Rejection> fault =
            read_values(fields, first + 1, colour.source, checked, colour.values)) {
        return *fault;
    }
    return colour;
}

conversion::Triple lab_of(const Colour& colour)
{
    const auto [k, l, m] = colour.values;
    // Only the target of the conversion result is used.
    return conversion::convert_colour(colour.source, conversion::system_no::lab, k, l, m).target;
}

}  // namespace

std::variant<DifferenceRequest, DifferenceRejection> read_difference(const Fields& fields,
                                                                     bool checked) noexcept
{
    // For a count fault, field holds the number of fields found, not an index, and colour is 0.
    const auto wrong_count = DifferenceRejection{{Kind::field_count, fields.count}, 0, 0};
    if (fields.count == 0) {
        return wrong_count;
    }
    const std::size_t second = colour_fields(fields.text[0]);
    // The first test keeps fields.text[second] from being read past the fields present. For
    // example, "LAB 1 2 3" alone gives second = 4 with a count of 4, and is refused.
    if (fields.count <= second || fields.count != second + colour_fields(fields.text[second])) {
        return wrong_count;
    }
    DifferenceRequest request{};
    for (const std::size_t first : {std::size_t{0}, second}) {
        const std::variant<Colour, Rejection> colour = read_colour(fields, first, checked);
        if (const auto* fault = std::get_if<Rejection>(&colour)) {
            // Colour 1 or 2, plus the field where it starts, so describe can number its values
            // from there.
            return DifferenceRejection{*fault, first == 0 ? 1 : 2, first};
        }
        (first == 0 ? request.reference : request.sample) = std::get<Colour>(colour);
    }
    return request;
}

std::string describe(const DifferenceRejection& rejection, const Fields& fields)
{
    const Rejection& fault = rejection.fault;
    // Here fault.field is the count found, so it is not used to index a field.
    if (fault.kind == Kind::field_count) {
        return "expected 8 fields (SOURCE V1 V2 V3 SOURCE V1 V2 V3; HEX #RRGGBB in place of a "
               "colour's four), found " +
               std::to_string(fault.field);
    }
    std::string text = "colour " + std::to_string(rejection.colour) + ": ";
    const std::string_view field = fields.text[fault.field];
    switch (fault.kind) {
    case Kind::unknown_system: return text + "unknown system: " + text::quote_text(field);
    case Kind::bad_hex_colour: return text + describe_hex_colour(field);
    default: break;
    }
    // The value's index counts from that colour's system field. A fault at field 6 for a colour
    // starting at field 4 gives 6 - 4 - 1 = 1, the second value.
    return text + describe_value(fault.kind, fields.text[rejection.first_field],
                                 fault.field - rejection.first_field - 1, field);
}

Difference difference_of(const DifferenceRequest& request)
{
    const conversion::Triple reference = lab_of(request.reference);
    const conversion::Triple sample = lab_of(request.sample);
    // Order matters for CIE94, which weights by the first colour given. CIE76 and CIEDE2000 take
    // the same order.
    return {reference, sample, colorimetry::delta_e_76(reference, sample),
            colorimetry::delta_e_94(reference, sample),
            colorimetry::delta_e_2000(reference, sample)};
}

std::string difference_text(const Difference& difference)
{
    // Each difference is shown to four decimals, one per line, ending in a line break.
    return "CIE76 = " + text::format_fixed(difference.cie76, 4) +
           "\nCIE94 = " + text::format_fixed(difference.cie94, 4) +
           "\nCIEDE2000 = " + text::format_fixed(difference.ciede2000, 4) + '\n';
}

char* write_difference_row(char* p, const Difference& difference)
{
    // A tab follows each of the six L*a*b* values, so the sixth is already separated from cie76.
    // Only the last number ends in a line break, and no NUL is written.
    for (const double v : difference.reference_lab) {
        p = text::write_fixed<2>(p, v);
        *p++ = '\t';
    }
    for (const double v : difference.sample_lab) {
        p = text::write_fixed<2>(p, v);
        *p++ = '\t';
    }
    p = text::write_fixed<4>(p, difference.cie76);
    *p++ = '\t';
    p = text::write_fixed<4>(p, difference.cie94);
    *p++ = '\t';
    p = text::write_fixed<4>(p, difference.ciede2000);
    *p++ = '\n';
    return p;
}

}  // namespace tintora::cli
