// libFuzzer target: CSS colour text read and written.
//
// Any bytes go to parse_css_colour, in CSS's units and in 0 to 255 and 0 to 100. A colour read
// must hold what CSS's parse-time rules promise: finite values, rgb() values 0 to 255, lightness
// and chroma within their bounds, hues in [0, 360), the alpha 0 to 1 (1 or transparent's 0 if
// none is given), none as 0 and no -0; the comma syntax only for rgb() and hsl(). Written back in
// its form with 17 decimals it must read again as the same form with the same alpha. A refusal must
// point inside the text and give a message that starts as every one does, however long the text.
// The tokenizer's shortcut for the common tokens must cut the text as CSS Syntax's steps alone cut
// it, and a number it reads on the way must have the value its text has. The bytes also go to the
// number reader as they are, which must take any text without harm.
#include "text/css_colour.hpp"
#include "text/css_number.hpp"
#include "text/css_tokens.hpp"
#include "text/css_writing.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tintora {
namespace {

using text::CssColour;
using text::CssError;
using text::CssForm;

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

void check_colour(const CssColour& c, const text::CssUnits& units)
{
    for (std::size_t i = 0; i < 3; ++i) {
        check(std::isfinite(c.values[i]));
        check(!(c.values[i] == 0 && std::signbit(c.values[i])));
        check(!c.none[i] || c.values[i] == 0);
    }
    check(within(c.alpha, 0, 1) && !(c.alpha == 0 && std::signbit(c.alpha)));
    check(!c.alpha_none || (c.alpha == 0 && c.alpha_given));
    check(c.alpha_given || c.alpha == (c.form == CssForm::transparent ? 0 : 1));
    check(!c.legacy || c.form == CssForm::rgb || c.form == CssForm::hsl);
    const auto hue = [](double h) { return h >= 0 && h < 360; };
    const auto& v = c.values;
    switch (c.form) {
    case CssForm::hex:
    case CssForm::named:
    case CssForm::transparent:
    case CssForm::rgb:
        check(within(v[0], 0, 255) && within(v[1], 0, 255) && within(v[2], 0, 255));
        break;
    case CssForm::hsl: check(hue(v[0]) && v[1] >= 0); break;
    case CssForm::hwb: check(hue(v[0])); break;
    case CssForm::lab: check(within(v[0], 0, 100)); break;
    case CssForm::lch: check(within(v[0], 0, 100) && v[1] >= 0 && hue(v[2])); break;
    case CssForm::oklab: check(within(v[0], 0, 1)); break;
    case CssForm::oklch: check(within(v[0], 0, 1) && v[1] >= 0 && hue(v[2])); break;
    default: break;
    }
    // Written back with 17 decimals, it is the same form (rgb() for a hex or named colour, and
    // for color(srgb) in 0 to 255) and the same alpha.
    const std::string written =
        text::css_colour_text(c.form, c.values, {17, 17, 17}, c.alpha, units);
    const auto again = text::parse_css_colour(written, units);
    const CssColour* back = std::get_if<CssColour>(&again);
    check(back != nullptr);
    const bool as_rgb = c.form == CssForm::hex || c.form == CssForm::named ||
                        c.form == CssForm::transparent ||
                        (c.form == CssForm::srgb && units.srgb_255);
    check(back->form == (as_rgb ? CssForm::rgb : c.form));
    check(back->alpha == c.alpha);
}

void check_error(const CssError& e, std::string_view text)
{
    check(e.at <= text.size() && e.length <= text.size() - e.at);
    const std::string message = text::css_fault_message(e, text);
    check(message.starts_with("CSS colour"));
    check(message.size() < 4000);  // quote_text shows 200 characters of a text at most
}

void check_tokens(std::string_view text)
{
    text::CssTokenizer fast(text);
    text::CssTokenizer steps(text);
    // Every token but the end takes at least one byte: at most size + 1 of them.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        const text::CssToken a = fast.next();
        const text::CssToken b = steps.next_by_the_steps();
        check(a.kind == b.kind && a.begin == b.begin && a.end == b.end);
        check(a.name.text() == b.name.text() && a.name.size() == b.name.size() &&
              a.name.all_hex() == b.name.all_hex());
        const bool numeric = a.kind == text::CssTokenKind::number ||
                             a.kind == text::CssTokenKind::percentage ||
                             a.kind == text::CssTokenKind::dimension;
        if (numeric) {
            check(a.number_end == b.number_end);
            const std::string_view number = text.substr(a.begin, a.number_end - a.begin);
            const double read = text::scaled_css_number(a.decimal, number, 255, -2);
            const double by_text = text::scaled_css_number(number, 255, -2);
            check(read == by_text && std::signbit(read) == std::signbit(by_text));
        }
        if (a.kind == text::CssTokenKind::end || a.kind == text::CssTokenKind::unclosed_comment) {
            return;
        }
    }
    check(false);  // a token that took no byte
}

}  // namespace
}  // namespace tintora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tintora;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const text::CssUnits units : {text::CssUnits{}, text::CssUnits{true, true}}) {
        const auto read = text::parse_css_colour(input, units);
        if (const CssColour* colour = std::get_if<CssColour>(&read)) {
            check_colour(*colour, units);
        } else {
            check_error(std::get<CssError>(read), input);
        }
    }
    check_tokens(input);
    // Not a number's text as the reader hands it over, but any: no harm, and never nan.
    check(!std::isnan(text::scaled_css_number(input, 255, -2)));
    check(!std::isnan(text::radians_css_number_in_degrees(input)));
    return 0;
}
