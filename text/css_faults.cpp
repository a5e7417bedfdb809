// The diagnostics for CSS colour texts refused (css_colour.hpp).
#include "text/css_colour.hpp"

#include "text/quote.hpp"
#include "text/utf8.hpp"

namespace tintora::text {
namespace {

// " at character 7", counting characters as quote_text does, or " at the end".
std::string where(const CssError& e, std::string_view text)
{
    // An offset at or past the text's end is reported as " at the end" rather than counted, so a
    // fault found after the last token gets no character number.
    if (e.at >= text.size()) {
        return " at the end";
    }
    std::size_t characters = 0;
    // This counts the characters that begin before e.at. A length of 0, for a byte that starts no
    // UTF-8 sequence, is stepped over as one byte, so the loop always moves on. In "éab" with e.at
    // 3, "é" (two bytes) and "a" count 2, and the result is character 3.
    for (std::size_t i = 0; i < e.at; ++characters) {
        const std::size_t length = utf8_sequence_length(text, i);
        i += length == 0 ? 1 : length;
    }
    return " at character " + std::to_string(characters + 1);
}

// These are the only forms with a comma syntax. comma_not_allowed uses this to tell a comma after
// space-separated values from a comma in a function that never takes commas.
bool is_legacy_capable(CssForm form)
{
    return form == CssForm::rgb || form == CssForm::hsl;
}

std::string function_name(const CssError& e)
{
    return std::string(css_form_name(e.form)) + (e.legacy ? " with commas" : "");
}

// "value 2 of rgb()", "the alpha of hsl() with commas".
std::string value_name(const CssError& e, bool with_syntax = true)
{
    // Passing false leaves out " with commas". none_in_legacy uses this because it names the
    // function with its syntax later in the same sentence.
    const std::string name = with_syntax ? function_name(e) : std::string(css_form_name(e.form));
    if (e.value == 4) {
        return "the alpha of " + name;
    }
    return "value " + std::to_string(e.value) + " of " + name;
}

// The hue's position: value 1 in hsl() and hwb(), value 3 in lch() and oklch(). The alpha, value
// 4, is never a hue.
bool is_hue(const CssError& e)
{
    switch (e.form) {
    case CssForm::hsl:
    case CssForm::hwb: return e.value == 1;
    case CssForm::lch:
    case CssForm::oklch: return e.value == 3;
    default: return false;
    }
}

// What the place of the value concerned takes.
std::string expected(const CssError& e)
{
    // Saturation and lightness of hsl() with commas take percentages alone. For hsl(0, 50, 50%)
    // with value 2, this gives "a percentage".
    if (e.legacy && e.form == CssForm::hsl && e.value != 4 && !is_hue(e)) {
        return "a percentage";
    }
    // The space syntax also takes none, and the comma syntax does not. For rgb(0 0 0deg) with
    // value 3, this gives "a number, a percentage or none".
    const std::string_view what = is_hue(e) ? "an angle (deg, grad, rad, turn)" : "a percentage";
    return e.legacy ? "a number or " + std::string(what)
                    : "a number, " + std::string(what) + " or none";
}

std::string sentence(const CssError& e, std::string_view text)
{
    // When e.at is the text's end, the quoted token is empty. That is why several sentences below
    // use only `at` there.
    const std::string token = quote_text(text.substr(e.at, e.length));
    const std::string at = where(e, text);
    // Each fault gets one sentence, built from the token, its place and the CssError fields that
    // the fault sets.
    switch (e.fault) {
    case CssFault::empty:
        return text.empty() ? "CSS colour is empty"
                            : "CSS colour has nothing but whitespace and comments";
    case CssFault::unclosed_comment:
        return "CSS colour has a comment" + at + " that \"*/\" does not close";
    case CssFault::not_a_colour:
        return "CSS colour cannot begin with " + token + at +
               ": a colour is a name, \"#\" and hex digits, or a function";
    case CssFault::unknown_name: return "CSS colour: unknown colour name " + token + at;
    case CssFault::page_colour:
        return "CSS colour: " + token + at + " is a colour only a page gives a value";
    case CssFault::hex_digit:
        return "CSS colour: " + token + at + " has a character that is not a hex digit";
    case CssFault::hex_length:
        return "CSS colour: " + token + at + " has " + std::to_string(e.count) +
               (e.count == 1 ? " hex digit" : " hex digits") + ", not 3, 4, 6 or 8";
    case CssFault::unknown_function:
        return "CSS colour: " + token + at + " is no colour function of CSS Color 4";
    case CssFault::math_function:
        return "CSS colour: " + token + at +
               " computes a value, and Tintora reads values only as numbers written out";
    case CssFault::relative_colour:
        return "CSS colour: " + token + at +
               " begins a relative colour, which Tintora does not read";
    case CssFault::unknown_space:
        // The token is named only when one stands there. At the end, or with no length, the
        // sentence only asks for a space.
        if (e.length > 0 && e.at < text.size()) {
            return "CSS colour: color() needs a colour space, and " + token + at + " is none";
        }
        return "CSS colour: color() needs a colour space" + at;
    case CssFault::unsupported_space:
        return "CSS colour: colour space " + token + at +
               " is not one Tintora reads (srgb, srgb-linear, display-p3, rec2020, xyz, "
               "xyz-d50 and xyz-d65 are)";
    case CssFault::wrong_type:
        return "CSS colour: " + value_name(e) + " is " + token + at + ", where it takes " +
               expected(e);
    case CssFault::mixed_types:
        return "CSS colour: " + value_name(e) + " is " + token + at +
               ", where it takes three numbers or three percentages";
    case CssFault::none_in_legacy:
        return "CSS colour: " + value_name(e, false) + " is none" + at + ", which " +
               function_name(e) + " does not take";
    case CssFault::comma_not_allowed:
        if (is_legacy_capable(e.form)) {
            return "CSS colour: a comma" + at + " in " + std::string(css_form_name(e.form)) +
                   " after values separated by spaces, not commas";
        }
        return "CSS colour: a comma" + at + " in " + std::string(css_form_name(e.form)) +
               ", which separates its values by spaces";
    case CssFault::missing_comma:
        return "CSS colour: " + token + at + " follows a value without a comma, which " +
               function_name(e) + " takes between values";
    case CssFault::slash_in_legacy:
        return "CSS colour: \"/\"" + at + " in " + function_name(e) +
               ", which takes a comma before the alpha";
    case CssFault::missing_value:
        return "CSS colour: " + token + at + " stands where " + value_name(e) + " belongs";
    case CssFault::too_few_values:
        // A count of 0 reads " with no value", and 1 is singular. rgb(0 0) gives "rgb() ends at
        // the end after 2 values, where it takes 3".
        return "CSS colour: " + std::string(css_form_name(e.form)) + " ends" + at +
               (e.count == 0
                    ? std::string(" with no value")
                    : " after " + std::to_string(e.count) + (e.count == 1 ? " value" : " values")) +
               ", where it takes 3";
    case CssFault::too_many_values:
        return "CSS colour: " + token + at + " is more than " + function_name(e) +
               " takes: 3 values, then " + (e.legacy ? "a comma" : "\"/\"") + " and an alpha";
    case CssFault::unclosed_function:
        // value 0 marks no function known here, so the generic "its function" stands in for a
        // form's name.
        return "CSS colour ends before \")\" closes " +
               (e.value == 0 ? std::string("its function") : std::string(css_form_name(e.form)));
    case CssFault::unexpected_token:
        // value 0 drops the " in …" clause, for a token outside any function.
        return "CSS colour: unexpected " + token + at +
               (e.value == 0 ? std::string() : " in " + function_name(e));
    case CssFault::trailing_text: return "CSS colour: more text after the colour, " + token + at;
    }
    // Every fault returns inside the switch, so this line is reached only for a value outside the
    // enumeration.
    return "CSS colour is not valid";
}

}  // namespace

std::string css_fault_message(const CssError& error, std::string_view text)
{
    // The sentence, then the whole text quoted, as in the header's "unknown colour space" example.
    return sentence(error, text) + ": " + quote_text(text);
}

}  // namespace tintora::text
