/*
 * Handles the hex form of a request, HEX TARGET #RRGGBB, and the hex text shared with difference
 * colours. names_hex_source recognises the source word. read_hex_request checks the field count,
 * the target system and the colour in that order. hex_colour_values turns the parsed bytes into an
 * RGB triple. The describe functions rebuild the failure sentence by parsing the colour text
 * again, since a Rejection carries only a kind and a field.
 */
#include "cli/hex_request.hpp"

#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"
#include "text/hex_colour.hpp"
#include "text/number_text.hpp"
#include "text/quote.hpp"

namespace tintora::cli {

bool names_hex_source(std::string_view text) noexcept
{
    constexpr std::string_view name = "hex";
    if (text.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = text[i];
        // Folds only ASCII capitals, so "HEX", "Hex" and "hex" match; any other byte must equal
        // the name's byte exactly.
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
        // field carries the count found, which describe_hex uses to tell too many fields from too
        // few.
        return Rejection{Kind::hex_field_count, fields.count};
    }
    const std::optional<int> target = conversion::system_from_text(fields.text[1]);
    if (!target) {
        // The field indexes 1 and 2 are those describe_hex and describe quote.
        return Rejection{Kind::unknown_system, 1};
    }
    const std::optional<conversion::Triple> rgb = hex_colour_values(fields.text[2]);
    if (!rgb) {
        return Rejection{Kind::bad_hex_colour, 2};
    }
    // The source is RGB, with each value a byte value as a double.
    return Request{conversion::system_no::rgb, *target, *rgb};
}

std::optional<conversion::Triple> hex_colour_values(std::string_view text) noexcept
{
    const auto colour = text::parse_hex_colour(text);
    const auto* rgb = std::get_if<text::RgbBytes>(&colour);
    if (rgb == nullptr) {
        return std::nullopt;
    }
    const auto [r, g, b] = *rgb;
    return conversion::Triple{static_cast<double>(r), static_cast<double>(g),
                              static_cast<double>(b)};
}

std::string describe_hex(const Rejection& rejection, const Fields& fields)
{
    if (rejection.kind == Rejection::Kind::hex_field_count) {
        // More fields than expected are reported by quoting the first extra one, the field after
        // the colour.
        if (rejection.field > hex_request_fields) {
            return "a second value after the hex colour: " +
                   text::quote_text(fields.text[hex_request_fields]);
        }
        return "expected " + std::to_string(hex_request_fields) +
               " fields (HEX TARGET #RRGGBB), found " + std::to_string(rejection.field);
    }
    // Any other kind reaching here is a bad colour, which is always field 2.
    return describe_hex_colour(fields.text[2]);
}

std::string describe_hex_colour(std::string_view text)
{
    // Parses the text again to learn which fault it had.
    const auto colour = text::parse_hex_colour(text);
    const auto* fault = std::get_if<text::HexFault>(&colour);
    std::string sentence = "hex colour ";
    switch (fault != nullptr ? *fault : text::HexFault::empty) {
    case text::HexFault::empty: sentence += "is empty"; break;
    case text::HexFault::not_hex_digit:
        sentence += "has a character that is not a hex digit";
        break;
    case text::HexFault::wrong_length:
        // Reports the count of hex digits in the text rather than its length.
        sentence += "has " + std::to_string(text::hex_digit_count(text)) + " digits, not 3 or 6";
        break;
    }
    return sentence + ": " + text::quote_text(text);
}

}  // namespace tintora::cli
