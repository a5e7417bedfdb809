/*
 * Tells whether a source field names the hex source, and reads such a line into an RGB request.
 * The checks run in a fixed order: the count, the target, then the colour. The first check that
 * fails decides the rejection.
 */
#include "cli/requests/hex_request.hpp"

#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"

#include <optional>

namespace tintora::cli {

bool names_hex_source(std::string_view text) noexcept
{
    constexpr std::string_view name = "hex";
    if (text.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = text[i];
        // Only ASCII A to Z are lowered, so "HEX", "Hex" and "hex" match and the locale plays no
        // part.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != name[i]) {
            return false;
        }
    }
    return true;
}

std::variant<Request, Rejection> read_hex_request(const Fields& fields) noexcept
{
    using Kind = Rejection::Kind;
    if (fields.count != hex_request_fields) {
        // With four or more fields the fourth is kept, so the sentence can quote it as a second
        // value after the colour. With fewer fields the text stays empty and the count is shown.
        return Rejection{.kind = Kind::hex_field_count,
                         .field = fields.count,
                         .text = fields.count > hex_request_fields ? fields.text[hex_request_fields]
                                                                   : std::string_view()};
    }
    // The target is checked before the colour, so a line with both wrong is refused for its target
    // at field 1.
    const std::optional<int> target = conversion::system_from_text(fields.text[1]);
    if (!target) {
        return Rejection{.kind = Kind::unknown_system, .field = 1, .text = fields.text[1]};
    }
    const auto rgb = hex_colour_values(fields.text[2]);
    if (const auto* fault = std::get_if<text::HexFault>(&rgb)) {
        return Rejection{
            .kind = Kind::bad_hex_colour, .field = 2, .text = fields.text[2], .hex_fault = *fault};
    }
    // The source is always RGB. No range test is needed, as each byte value lies in 0 to 255.
    return Request{conversion::system_no::rgb, *target, std::get<conversion::Triple>(rgb)};
}

}  // namespace tintora::cli
