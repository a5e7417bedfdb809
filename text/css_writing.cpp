/*
 * Writes a colour as CSS function text and checks whether that text reads back to the same values.
 * css_colour_text writes the form's opening, then three values through format_fixed, each with its
 * decimals clamped, and adds "%" where the form or units need it. It then adds the alpha, unless
 * that is 1. css_reads_back writes the same text with alpha 1, parses it with parse_css_colour,
 * and compares each value with parse_number's reading of that value's own written digits.
 */
#include "text/css_writing.hpp"

#include "text/decimal_chars.hpp"
#include "text/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <variant>

namespace tintora::text {
namespace {

// Any form not listed, rgb included, opens with "rgb(".
std::string_view opening(CssForm form)
{
    switch (form) {
    case CssForm::hsl: return "hsl(";
    case CssForm::hwb: return "hwb(";
    case CssForm::lab: return "lab(";
    case CssForm::lch: return "lch(";
    case CssForm::oklab: return "oklab(";
    case CssForm::oklch: return "oklch(";
    case CssForm::srgb: return "color(srgb ";
    case CssForm::srgb_linear: return "color(srgb-linear ";
    case CssForm::display_p3: return "color(display-p3 ";
    case CssForm::rec2020: return "color(rec2020 ";
    case CssForm::xyz_d65: return "color(xyz-d65 ";
    case CssForm::xyz_d50: return "color(xyz-d50 ";
    default: return "rgb(";
    }
}

// Both functions clamp the same way, so the digits css_reads_back compares are the digits that
// were written; for example, 20 decimals becomes 17.
int clamped_decimals(int decimals)
{
    return std::clamp(decimals, 0, 17);
}

}  // namespace

std::string css_colour_text(CssForm form, const std::array<double, 3>& values,
                            const std::array<int, 3>& decimals, double alpha, const CssUnits& units)
{
    const bool xyz = form == CssForm::xyz_d65 || form == CssForm::xyz_d50;
    // sRGB in 0 to 255 units is written as rgb(), which reads that scale.
    std::string text(opening(form == CssForm::srgb && units.srgb_255 ? CssForm::rgb : form));
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += format_fixed(values[i], clamped_decimals(decimals[i]));
        const bool percentage =
            ((form == CssForm::hsl || form == CssForm::hwb) && i > 0) || (xyz && units.xyz_100);
        if (percentage) {
            text += '%';
        }
    }
    // Adding 0.0 turns a clamped -0.0 into +0.0, so the alpha is never written as "-0".
    const double a = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0) + 0.0;
    if (a != 1) {
        // The shortest digits that read back as the same double, without an exponent.
        std::array<char, 400> digits{};
        const auto end =
            to_chars_shortest_fixed(digits.data(), digits.data() + digits.size(), a).ptr;
        text += " / ";
        text.append(digits.data(), end);
    }
    text += ')';
    return text;
}

bool css_reads_back(CssForm form, const std::array<double, 3>& values,
                    const std::array<int, 3>& decimals, const CssUnits& units)
{
    // The text is written with alpha 1, so no alpha part is written to affect the check.
    const std::variant<CssColour, CssError> read =
        parse_css_colour(css_colour_text(form, values, decimals, 1, units), units);
    const CssColour* colour = std::get_if<CssColour>(&read);
    if (colour == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // The target is what the written digits parse to, not the value itself; for example, 255
        // with 2 decimals is "255.00", which parses to 255.
        const std::optional<double> written =
            parse_number(format_fixed(values[i], clamped_decimals(decimals[i])));
        if (!written || !std::isfinite(*written) || colour->values[i] != *written) {
            return false;
        }
    }
    return true;
}

}  // namespace tintora::text
