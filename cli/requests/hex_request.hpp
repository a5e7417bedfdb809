#pragma once

#include "cli/requests/fields.hpp"
#include "cli/requests/rejection.hpp"
#include "cli/requests/request.hpp"
#include "conversion/triple.hpp"
#include "text/hex_colour.hpp"

#include <cstddef>
#include <string_view>
#include <variant>

namespace tintora::cli {

// A hex request has three fields: HEX TARGET COLOUR, the colour as "#rrggbb", "rrggbb", "#rgb"
// or "rgb" (text/hex_colour.hpp).
inline constexpr std::size_t hex_request_fields = 3;

// Whether a source field names the hex source: "HEX" in any letter case.
bool names_hex_source(std::string_view text) noexcept;

// Reads a request whose first field names the hex source. It becomes an RGB request with the
// colour's byte values, so that it converts, and shows, exactly as the RGB request with those
// values does; the byte values always pass the range test. Checks, in this order: three fields
// (Kind::hex_field_count, with the number of fields), the target system, the colour
// (Kind::bad_hex_colour at field 2).
std::variant<Request, Rejection> read_hex_request(const Fields& fields) noexcept;

// The RGB values of a hex colour, its bytes 0 to 255, or why the text is no hex colour. Inline:
// the word reader reads a difference's hex colours with it.
inline std::variant<conversion::Triple, text::HexFault>
hex_colour_values(std::string_view text) noexcept
{
    const auto colour = text::parse_hex_colour(text);
    if (const auto* fault = std::get_if<text::HexFault>(&colour)) {
        return *fault;
    }
    const auto [r, g, b] = std::get<text::RgbBytes>(colour);
    return conversion::Triple{static_cast<double>(r), static_cast<double>(g),
                              static_cast<double>(b)};
}

}  // namespace tintora::cli
