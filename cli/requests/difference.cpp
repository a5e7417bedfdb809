/*
 * Reads the two colours of a difference line and measures how far apart they are. read_difference
 * first checks the field count, sizing each colour from its first field, then reads the reference
 * and the sample in turn with read_colour. read_colour takes HEX colours through hex_colour_values
 * and SOURCE colours through read_values. A rejection comes back tagged with its colour, 1 or 2.
 * difference_of takes both colours to L*a*b* and gives the CIE76, CIE94 and CIEDE2000 distances.
 */
#include "cli/requests/difference.hpp"

#include "cli/requests/hex_request.hpp"
#include "cli/requests/request.hpp"
#include "colorimetry/colour_difference.hpp"
#include "conversion/cycle.hpp"
#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"

#include <optional>

namespace tintora::cli {
namespace {

using Kind = Rejection::Kind;

// How many fields a colour that starts with `first` takes: HEX #RRGGBB, or SOURCE V1 V2 V3.
std::size_t colour_fields(std::string_view first)
{
    // Any first field other than HEX takes four fields, an unknown system name too; read_colour
    // refuses that name later, once the count fits.
    return names_hex_source(first) ? 2 : 4;
}

// The colour whose fields start at `first`, or the fault of its first wrong field.
std::variant<Colour, Rejection> read_colour(const Fields& fields, std::size_t first,
                                            bool checked) noexcept
{
    // A hex colour becomes RGB with its byte values, so it is measured exactly as that RGB colour
    // would be, and its bytes need no range test.
    if (names_hex_source(fields.text[first])) {
        const std::string_view text = fields.text[first + 1];
        const auto rgb = hex_colour_values(text);
        if (const auto* fault = std::get_if<text::HexFault>(&rgb)) {
            return Rejection{.kind = Kind::bad_hex_colour,
                             .field = first + 1,
                             .text = text,
                             .hex_fault = *fault};
        }
        return Colour{conversion::system_no::rgb, std::get<conversion::Triple>(rgb)};
    }
    const std::optional<int> source = conversion::system_from_text(fields.text[first]);
    if (!source) {
        return Rejection{.kind = Kind::unknown_system, .field = first, .text = fields.text[first]};
    }
    Colour colour{*source, {}};
    // The values start at first + 1, so a fault in the second colour names its field over the
    // whole line: for "HEX #fff RGB 1 x 3", field 4.
    if (const std::optional<Rejection> fault =
            read_values(fields, first + 1, colour.source, checked, colour.values)) {
        return *fault;
    }
    return colour;
}

conversion::Triple lab_of(const Colour& colour) noexcept
{
    return conversion::target_values(colour.source, conversion::system_no::lab, colour.values);
}

}  // namespace

std::variant<DifferenceRequest, Rejection> read_difference(const Fields& fields,
                                                           bool checked) noexcept
{
    const auto wrong_count = Rejection{.kind = Kind::difference_field_count, .field = fields.count};
    // With no fields there is no first colour to size, so the count is refused before text[0] is
    // looked at.
    if (fields.count == 0) {
        return wrong_count;
    }
    const std::size_t second = colour_fields(fields.text[0]);
    // Example: "HEX #fff LAB 50 0 0" gives second = 2 and then 2 + 4, so exactly six fields are
    // wanted. "RGB 1 2 3" gives second = 4 with count 4, which is refused by the first test before
    // text[4] is read as a colour.
    if (fields.count <= second || fields.count != second + colour_fields(fields.text[second])) {
        return wrong_count;
    }
    DifferenceRequest request{};
    for (const std::size_t first : {std::size_t{0}, second}) {
        std::variant<Colour, Rejection> colour = read_colour(fields, first, checked);
        if (auto* fault = std::get_if<Rejection>(&colour)) {
            // describe puts "colour 1: " or "colour 2: " before the sentence from this number.
            fault->colour = first == 0 ? 1 : 2;
            return *fault;
        }
        (first == 0 ? request.reference : request.sample) = std::get<Colour>(colour);
    }
    return request;
}

Difference difference_of(const DifferenceRequest& request) noexcept
{
    // The order matters for CIE94, which treats the reference and the sample differently; the
    // other two distances are symmetric in their inputs.
    const conversion::Triple reference = lab_of(request.reference);
    const conversion::Triple sample = lab_of(request.sample);
    return {reference, sample, colorimetry::delta_e_76(reference, sample),
            colorimetry::delta_e_94(reference, sample),
            colorimetry::delta_e_2000(reference, sample)};
}

}  // namespace tintora::cli
