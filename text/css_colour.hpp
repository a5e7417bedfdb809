#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// Colours as CSS Color Module Level 4 writes them, read from text: the form a colour is written
// in, its three values in CSS's own units once CSS has clamped them as it does when it reads
// them, and its alpha; or why the text is no such colour.
namespace tintora::text {

// The forms of a colour, each with the units of its three values.
enum class CssForm : std::uint8_t {
    hex,          // #rgb, #rgba, #rrggbb, #rrggbbaa: R, G, B 0 to 255
    named,        // a named colour, such as rebeccapurple: R, G, B 0 to 255
    transparent,  // transparent: R, G, B 0 and the alpha 0
    rgb,          // rgb(), rgba(): R, G, B 0 to 255
    hsl,          // hsl(), hsla(): the hue in degrees, [0, 360); saturation (0 and up) and
                  // lightness in percent
    hwb,          // hwb(): the hue in degrees, [0, 360); whiteness and blackness in percent
    lab,          // lab(): CIE L*a*b* under D50, L 0 to 100, a and b
    lch,          // lch(): its polar form, L 0 to 100, C 0 and up, h in degrees, [0, 360)
    oklab,        // oklab(): L 0 to 1, a and b
    oklch,        // oklch(): L 0 to 1, C 0 and up, h in degrees, [0, 360)
    srgb,         // color(srgb): R, G, B with 1 for full
    srgb_linear,  // color(srgb-linear): linear-light R, G, B with 1 for full
    display_p3,   // color(display-p3): R, G, B with 1 for full
    rec2020,      // color(rec2020): R, G, B with 1 for full
    xyz_d65,      // color(xyz-d65) and color(xyz): X, Y, Z under D65, the white's Y 1
    xyz_d50,      // color(xyz-d50): X, Y, Z under D50, the white's Y 1
};

// A colour read. A value given as none is 0 and is marked in `none`.
struct CssColour {
    CssForm form = CssForm::rgb;
    bool legacy = false;  // rgb(), rgba(), hsl() or hsla() with its values separated by commas
    std::array<double, 3> values{};
    double alpha = 1;  // 0 to 1
    // Whether the text gives an alpha: after "/", as the fourth value with commas, or as the
    // fourth or eighth hex digits. Otherwise the alpha is CSS's default, 1, or transparent's 0.
    bool alpha_given = false;
    std::array<bool, 3> none{};
    bool alpha_none = false;
};

// Why a text is no colour.
enum class CssFault : std::uint8_t {
    empty,              // no text, or nothing but whitespace and comments
    unclosed_comment,   // a comment with no "*/"
    not_a_colour,       // a first token that begins no colour: a number, a string, a sign
    unknown_name,       // a name that is no colour: auto, none, rgb without "("
    page_colour,        // currentcolor or a system colour: only a page knows its value
    hex_digit,          // "#" and a character that is no hex digit
    hex_length,         // "#" and hex digits, but not 3, 4, 6 or 8 of them
    unknown_function,   // a function that is no colour function of CSS Color 4: hwba(, var(
    math_function,      // calc(), min() and CSS's other math functions: not evaluated here
    relative_colour,    // "from": CSS Color 5's relative colours, not read here
    unknown_space,      // color() with no colour space, or with a name that is none
    unsupported_space,  // color() in a98-rgb, prophoto-rgb or display-p3-linear: not read here
    wrong_type,         // a value of a type its place does not take: rgb(0 0 0deg)
    mixed_types,        // legacy rgb(): numbers and percentages together
    none_in_legacy,     // none among values separated by commas
    comma_not_allowed,  // a comma in a function, or a syntax, that separates by spaces
    missing_comma,      // legacy syntax: a value not after a comma
    slash_in_legacy,    // legacy syntax: "/" in place of the comma before the alpha
    missing_value,      // a comma or "/" (or ")") where a value belongs: rgb(0,,0,0), rgb(0 0 0 /)
    too_few_values,     // ")" before the third value
    too_many_values,    // a value after the third (with no "/") or after the alpha
    unclosed_function,  // the text ends before ")"
    unexpected_token,   // any other token where it cannot stand
    trailing_text,      // more text after a whole colour
};

struct CssError {
    CssFault fault = CssFault::empty;
    std::size_t at = 0;      // the first byte of the offending token (the text's size: its end)
    std::size_t length = 0;  // the token's bytes
    // Inside a function: which, whether in its comma syntax, and the value concerned (1 to 3,
    // 4 for the alpha; 0 for none of them).
    CssForm form = CssForm::rgb;
    bool legacy = false;
    int value = 0;
    int count = 0;  // hex_length: how many hex digits; too_few_values: how many values
};

// Units for the values of color(srgb …) and color(xyz …) other than CSS's own, 1 for full and
// the white's Y 1: each value then the exact value CSS reads times 255 or 100, rounded once
// (css_number.hpp), as a converter holding sRGB as 0 to 255 and XYZ as 0 to 100 needs them.
struct CssUnits {
    bool srgb_255 = false;  // color(srgb 0.1 …) reads as 25.5, as rgb() values are
    bool xyz_100 = false;   // color(xyz 0.1234 …) reads as 12.34
};

// The colour a text writes in CSS Color 4, as a style sheet's `color: <text>` reads it:
// whitespace (space, tab, line feed, carriage return, form feed) and comments around and
// between the tokens, names and units in any ASCII letter case, escapes in names ("r\67 b(").
// Parse-time rules as the current draft of CSS Color 4 gives them: rgb() values clamped to 0
// to 255, alpha to 0 to 1, lab() and lch() lightness to 0 to 100, oklab() and oklch() lightness
// to 0 to 1, hsl() saturation and lch() and oklch() chroma to 0 and up, every hue normalized
// into [0, 360). Percentages scale as CSS scales them: 100% is 255 in rgb(), 100 in hsl(),
// hwb(), lab() L and lch() L, 125 for lab() a and b, 150 for lch() C, 1 in oklab() and oklch()
// L and in color(), 0.4 for oklab() a and b and oklch() C; each the correctly rounded value of
// the exact product (css_number.hpp), and so are angles in deg, grad and turn (rad: see
// radians_css_number_in_degrees). A number beyond the doubles is the largest double of its
// sign. Every value -0 is 0.
//
// Refused, with the fault: what CSS refuses, and, being valid CSS that Tintora does not read,
// math functions such as calc(), the relative colour syntax, color() in a98-rgb, prophoto-rgb
// and display-p3-linear, and colours only a page can resolve (currentcolor, system colours).
// Also refused, where browsers recover from the error that CSS Syntax calls it: a comment or a
// function still open at the end of the text.
std::variant<CssColour, CssError> parse_css_colour(std::string_view text,
                                                   const CssUnits& units = {}) noexcept;

// A diagnostic for a text refused: what was wrong, where (the offending token and its character
// count from the start, a character being a UTF-8 sequence or a byte that is none), and the
// text quoted by quote_text: CSS colour: unknown colour space "banana" at character 7: "color(…)".
std::string css_fault_message(const CssError& error, std::string_view text);

// The CSS name of a form, as a diagnostic names it: "rgb()", "color(display-p3)", "#hex".
std::string_view css_form_name(CssForm form) noexcept;

}  // namespace tintora::text
