/*
 * Parses one CSS colour string into a CssColour, or into a CssError that gives the fault and the
 * offending span of text. A Reader wraps the tokenizer, takes the first token and dispatches: a
 * hash goes to hex(), an ident to named(), a function to function(). function() sets the form from
 * the name (and from the space token for color()), then values() reads three values and an
 * optional alpha. Each value goes through value(), which scales it by a Place and then clamps it
 * or normalizes its hue. The form and the legacy flag are Reader state, and fail_at() copies both
 * into every error. css_form_name() gives each form's display text.
 */
#include "text/css_colour.hpp"

#include "text/css_names.hpp"
#include "text/css_number.hpp"
#include "text/css_tokens.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace tintora::text {
namespace {

using Kind = CssTokenKind;

// The default low and high, so std::clamp leaves a value unchanged wherever a place sets no bound.
constexpr double unbounded = std::numeric_limits<double>::infinity();

// What a value's place takes besides a number, how its numbers and percentages scale, and how
// CSS clamps it when it reads it.
struct Place {
    bool hue = false;  // a <hue>: a number of degrees or an angle, normalized into [0, 360)
    // A percentage p is p · percent_factor · 10^percent_power; 0: no percentages.
    std::uint32_t percent_factor = 0;
    int percent_power = 0;
    // The clamp range, applied after scaling; value() skips it for hue places, which are
    // normalized instead.
    double low = -unbounded;
    double high = unbounded;
    // A number n is n · number_factor · 10^number_power: 1 but in units other than CSS's.
    std::uint32_t number_factor = 1;
    int number_power = 0;
};

// CSS Color 4's percent reference ranges, and its clamping at parsed-value time.
constexpr Place hue_place{.hue = true};
// 100% is 100 · 255 · 10^-2 = 255, so 50% reads as 127.5; numbers and percentages are both clamped
// to [0, 255].
constexpr Place rgb_place{.percent_factor = 255, .percent_power = -2, .low = 0, .high = 255};
constexpr Place percent_place{.percent_factor = 1};  // hsl() L, hwb() W and B: 100% is 100
// Saturation has a floor of 0 but no ceiling, and 100% is 100.
constexpr Place saturation_place{.percent_factor = 1, .low = 0};
constexpr Place lab_lightness_place{.percent_factor = 1, .low = 0, .high = 100};
constexpr Place lab_axis_place{.percent_factor = 125, .percent_power = -2};  // 100% is 125
// 1.5 per percent: 40% reads as 60.
constexpr Place lch_chroma_place{.percent_factor = 15, .percent_power = -1, .low = 0};  // 150
// 100% is 1 · 10^-2 · 100 = 1, and the result is clamped to [0, 1].
constexpr Place oklab_lightness_place{
    .percent_factor = 1, .percent_power = -2, .low = 0, .high = 1};
constexpr Place oklab_axis_place{.percent_factor = 4, .percent_power = -3};  // 100% is 0.4
// The same scale as the oklab axes, but with a floor of 0.
constexpr Place oklch_chroma_place{.percent_factor = 4, .percent_power = -3, .low = 0};
constexpr Place unit_place{.percent_factor = 1, .percent_power = -2};  // color(): 100% is 1
// Both forms end in 0 to 255 here: the number 1 reads as 255, and 100% as 255 too.
constexpr Place srgb_255_place{.percent_factor = 255, .percent_power = -2, .number_factor = 255};
// The number 0.5 reads as 50 (0.5 · 10^2), and a percentage is taken as it stands, so 100% is 100.
constexpr Place xyz_100_place{.percent_factor = 1, .number_power = 2};
// 50% reads as 0.5; any result is clamped to [0, 1].
constexpr Place alpha_place{.percent_factor = 1, .percent_power = -2, .low = 0, .high = 1};

using Places = std::array<Place, 3>;

constexpr Places rgb_places{rgb_place, rgb_place, rgb_place};
constexpr Places hsl_places{hue_place, saturation_place, percent_place};
constexpr Places hwb_places{hue_place, percent_place, percent_place};
constexpr Places lab_places{lab_lightness_place, lab_axis_place, lab_axis_place};
constexpr Places lch_places{lab_lightness_place, lch_chroma_place, hue_place};
constexpr Places oklab_places{oklab_lightness_place, oklab_axis_place, oklab_axis_place};
constexpr Places oklch_places{oklab_lightness_place, oklch_chroma_place, hue_place};
constexpr Places unit_places{unit_place, unit_place, unit_place};
constexpr Places srgb_255_places{srgb_255_place, srgb_255_place, srgb_255_place};
constexpr Places xyz_100_places{xyz_100_place, xyz_100_place, xyz_100_place};

// The CssUnits flags change only the color() spaces; CssForm::rgb takes the default branch.
const Places& places_of(CssForm form, const CssUnits& units)
{
    switch (form) {
    case CssForm::hsl: return hsl_places;
    case CssForm::hwb: return hwb_places;
    case CssForm::lab: return lab_places;
    case CssForm::lch: return lch_places;
    case CssForm::oklab: return oklab_places;
    case CssForm::oklch: return oklch_places;
    case CssForm::srgb: return units.srgb_255 ? srgb_255_places : unit_places;
    case CssForm::xyz_d65:
    case CssForm::xyz_d50: return units.xyz_100 ? xyz_100_places : unit_places;
    case CssForm::srgb_linear:
    case CssForm::display_p3:
    case CssForm::rec2020: return unit_places;
    default: return rgb_places;
    }
}

// The functions CSS computes a number with, and those that stand for text found elsewhere:
// valid in a colour, but Tintora reads literal numbers only.
constexpr std::string_view computing_functions[] = {
    "abs",      "acos",   "asin", "atan",  "atan2", "attr", "calc", "calc-size", "clamp",
    "cos",      "env",    "exp",  "hypot", "log",   "max",  "min",  "mod",       "pow",
    "progress", "random", "rem",  "round", "sign",  "sin",  "sqrt", "tan",       "var",
};

// A linear search with an exact match, so the name must appear in the list in the same case.
bool is_computing_function(std::string_view name)
{
    return std::find(std::begin(computing_functions), std::end(computing_functions), name) !=
           std::end(computing_functions);
}

// Folds any number of degrees into [0, 360): -30 gives 330, 720 gives 0 and 370 gives 10.
double normalized_hue(double degrees)
{
    if (degrees >= 0 && degrees < 360) {
        // A negative zero passes the range test, and adding 0.0 makes it positive zero.
        return degrees + 0.0;
    }
    double h = std::fmod(degrees, 360.0);  // exact
    if (h < 0) {
        h += 360.0;
    }
    // For example, -1e-20 gives fmod -1e-20, and adding 360 rounds the sum to 360.0, which this
    // line turns into 0.
    return h >= 360.0 ? 0.0 : h + 0.0;  // a tiny negative hue rounds up to 360, which is 0
}

// Tokens that could begin a value. values() uses them to tell a missing comma or an extra value
// apart from some other out-of-place token.
bool is_value_like(Kind kind)
{
    return kind == Kind::number || kind == Kind::percentage || kind == Kind::dimension ||
           kind == Kind::ident || kind == Kind::function || kind == Kind::hash;
}

// One value as read.
struct Value {
    // The value after scaling and clamping; it stays 0 when the value is none.
    double number = 0;
    // Set for the keyword none, which value() returns before any scaling or clamping.
    bool none = false;
    Kind kind = Kind::number;
    // The value's offsets in the text, so a check that runs later can point its error at this
    // value.
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Reads one colour. m_form and m_legacy change as the function's name and its first separator are
// read, and each error carries them.
class Reader {
public:
    // CssUnits is held by value, so the Reader keeps its own copy of the flags.
    Reader(std::string_view text, const CssUnits& units) : m_tokens(text), m_units(units) {}

    std::variant<CssColour, CssError> read();

private:
    CssToken next() { return m_tokens.next(); }
    [[nodiscard]] std::string_view text(std::size_t begin, std::size_t end) const
    {
        // Offsets are into the whole input, so this slices the tokenizer's full text.
        return m_tokens.text().substr(begin, end - begin);
    }

    CssError fail(CssFault fault, const CssToken& token, int value = 0) const
    {
        return fail_at(fault, token.begin, token.end, value);
    }
    // An error raised before function() sets the form, such as a hex or name fault, carries the
    // default form rgb with legacy off.
    CssError fail_at(CssFault fault, std::size_t begin, std::size_t end, int value = 0) const
    {
        CssError e;
        e.fault = fault;
        e.at = begin;
        e.length = end - begin;
        e.form = m_form;
        e.legacy = m_legacy;
        e.value = value;
        return e;
    }
    // The fault of a token that ends a function too early or cannot stand in it at all.
    CssError fail_inside(const CssToken& token, int value) const
    {
        // end means the text stopped before the close parenthesis.
        switch (token.kind) {
        case Kind::end: return fail(CssFault::unclosed_function, token, value);
        case Kind::unclosed_comment: return fail(CssFault::unclosed_comment, token, value);
        default: return fail(CssFault::unexpected_token, token, value);
        }
    }

    std::variant<CssColour, CssError> hex(const CssToken& token) const;
    std::variant<CssColour, CssError> named(const CssToken& token) const;
    std::variant<CssColour, CssError> function(const CssToken& token);
    std::optional<CssError> values(CssColour& colour, bool legacy_allowed);
    std::variant<Value, CssError> value(const CssToken& token, const Place& place, int index) const;

    CssTokenizer m_tokens;
    CssUnits m_units;
    CssForm m_form = CssForm::rgb;
    bool m_legacy = false;
};

std::variant<CssColour, CssError> Reader::read()
{
    const CssToken first = next();
    std::variant<CssColour, CssError> result;
    switch (first.kind) {
    // Nothing but what the tokenizer skips: an error of zero length at offset 0.
    case Kind::end: return fail_at(CssFault::empty, 0, 0);
    case Kind::unclosed_comment: return fail(CssFault::unclosed_comment, first);
    case Kind::hash: result = hex(first); break;
    case Kind::ident: result = named(first); break;
    case Kind::function: result = function(first); break;
    default:
        // A lone '#' with no digits after it arrives as an other token and is reported as a hex
        // length fault, not as a non-colour.
        if (first.kind == Kind::other && m_tokens.text()[first.begin] == '#') {
            return fail(CssFault::hex_length, first);  // "#" and no digit
        }
        return fail(CssFault::not_a_colour, first);
    }
    if (std::holds_alternative<CssError>(result)) {
        return result;
    }
    // A complete colour must be the whole input; any further token is reported.
    const CssToken after = next();
    if (after.kind == Kind::end) {
        return result;
    }
    if (after.kind == Kind::unclosed_comment) {
        return fail(CssFault::unclosed_comment, after);
    }
    return fail(CssFault::trailing_text, after);
}

std::variant<CssColour, CssError> Reader::hex(const CssToken& token) const
{
    const std::size_t digits = token.name.size();
    // The digit check comes before the length check, so "#12g" reports a bad digit rather than a
    // bad length.
    if (!token.name.all_hex()) {
        return fail(CssFault::hex_digit, token);
    }
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) {
        CssError e = fail(CssFault::hex_length, token);
        // The count is capped so it fits in an int.
        e.count = static_cast<int>(std::min<std::size_t>(digits, 1'000'000'000));
        return e;
    }
    const std::string_view d = token.name.text();
    const auto nibble = [&](std::size_t i) {
        const char c = d[i];
        return static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
    };
    // Three or four digits stand for six or eight, each doubled: 0xf is 0xff.
    const bool short_form = digits <= 4;
    const auto byte = [&](std::size_t i) {
        // Short form: #f80 gives 17·15 = 255, 17·8 = 136, 17·0 = 0. Long form: the "88" in #ff8800
        // gives 16·8 + 8 = 136.
        return short_form ? 17 * nibble(i) : 16 * nibble(2 * i) + nibble(2 * i + 1);
    };
    CssColour colour;
    colour.form = CssForm::hex;
    for (std::size_t i = 0; i < 3; ++i) {
        colour.values[i] = byte(i);
    }
    // Only 4 and 8 digit forms carry alpha; for example #0008 gives 136 / 255, about 0.533.
    if (digits == 4 || digits == 8) {
        colour.alpha = byte(3) / 255.0;  // one division of two whole numbers: correctly rounded
        colour.alpha_given = true;
    }
    return colour;
}

std::variant<CssColour, CssError> Reader::named(const CssToken& token) const
{
    const std::string_view name = token.name.text();
    CssColour colour;
    // transparent keeps the default values and sets alpha to 0 without marking alpha_given.
    if (name == "transparent") {
        colour.form = CssForm::transparent;
        colour.alpha = 0;
        return colour;
    }
    if (const std::optional<RgbBytes> rgb = named_colour(name)) {
        colour.form = CssForm::named;
        for (std::size_t i = 0; i < 3; ++i) {
            colour.values[i] = static_cast<double>((*rgb)[i]);
        }
        return colour;
    }
    // Such a name has its own fault, separate from an unknown name.
    if (is_page_colour_name(name)) {
        return fail(CssFault::page_colour, token);
    }
    return fail(CssFault::unknown_name, token);
}

std::variant<CssColour, CssError> Reader::function(const CssToken& token)
{
    const std::string_view name = token.name.text();
    bool legacy_allowed = false;
    // rgba and hsla are aliases of rgb and hsl; only these two forms may switch to the comma
    // syntax.
    if (name == "rgb" || name == "rgba") {
        m_form = CssForm::rgb;
        legacy_allowed = true;
    } else if (name == "hsl" || name == "hsla") {
        m_form = CssForm::hsl;
        legacy_allowed = true;
    } else if (name == "hwb") {
        m_form = CssForm::hwb;
    } else if (name == "lab") {
        m_form = CssForm::lab;
    } else if (name == "lch") {
        m_form = CssForm::lch;
    } else if (name == "oklab") {
        m_form = CssForm::oklab;
    } else if (name == "oklch") {
        m_form = CssForm::oklch;
    } else if (name == "color") {
        // For color(), the very next token must name the space before any value is read.
        const CssToken space = next();
        const std::string_view s = space.name.text();
        if (space.kind == Kind::ident && s == "srgb") {
            m_form = CssForm::srgb;
        } else if (space.kind == Kind::ident && s == "srgb-linear") {
            m_form = CssForm::srgb_linear;
        } else if (space.kind == Kind::ident && s == "display-p3") {
            m_form = CssForm::display_p3;
        } else if (space.kind == Kind::ident && s == "rec2020") {
            m_form = CssForm::rec2020;
        } else if (space.kind == Kind::ident && (s == "xyz" || s == "xyz-d65")) {
            m_form = CssForm::xyz_d65;
        } else if (space.kind == Kind::ident && s == "xyz-d50") {
            m_form = CssForm::xyz_d50;
        } else if (space.kind == Kind::ident &&
                   (s == "a98-rgb" || s == "prophoto-rgb" || s == "display-p3-linear")) {
            // Space names that are recognised but not read get their own fault, separate from an
            // unknown space.
            return fail(CssFault::unsupported_space, space);
        } else if (space.kind == Kind::ident && s == "from") {
            // color(from ...) is the relative colour syntax, which is rejected.
            return fail(CssFault::relative_colour, space);
        } else if (space.kind == Kind::function && is_computing_function(s)) {
            return fail(CssFault::math_function, space);
        } else if (space.kind == Kind::end || space.kind == Kind::unclosed_comment) {
            return fail_inside(space, 0);
        } else {
            return fail(CssFault::unknown_space, space);
        }
    } else if (is_computing_function(name)) {
        return fail(CssFault::math_function, token);
    } else {
        return fail(CssFault::unknown_function, token);
    }
    CssColour colour;
    colour.form = m_form;
    // m_form must already be set here: values() picks the Places from it.
    if (const std::optional<CssError> error = values(colour, legacy_allowed)) {
        return *error;
    }
    colour.legacy = m_legacy;
    return colour;
}

std::variant<Value, CssError> Reader::value(const CssToken& token, const Place& place,
                                            int index) const
{
    Value v;
    v.kind = token.kind;
    v.begin = token.begin;
    v.end = token.end;
    // The token's numeric part only, without its unit or percent sign, which scaled_css_number
    // reads as decimal text.
    const std::string_view number = text(token.begin, token.number_end);
    switch (token.kind) {
    case Kind::number:
        v.number =
            scaled_css_number(token.decimal, number, place.number_factor, place.number_power);
        break;
    case Kind::percentage:
        // A zero factor marks a place that takes no percentages, such as a hue.
        if (place.percent_factor == 0) {
            return fail(CssFault::wrong_type, token, index);
        }
        v.number =
            scaled_css_number(token.decimal, number, place.percent_factor, place.percent_power);
        break;
    case Kind::dimension: {
        const std::string_view unit = token.name.text();
        // Units are accepted only in hue places; in any other place a dimension is the wrong type.
        if (!place.hue) {
            return fail(CssFault::wrong_type, token, index);
        }
        if (unit == "deg") {
            v.number = scaled_css_number(token.decimal, number, 1, 0);
        } else if (unit == "grad") {
            // 0.9 degrees per grad, so 400grad is 360.
            v.number = scaled_css_number(token.decimal, number, 9, -1);  // 400grad is 360deg
        } else if (unit == "turn") {
            // 36 · 10 = 360 degrees per turn, so 0.5turn is 180.
            v.number = scaled_css_number(token.decimal, number, 36, 1);
        } else if (unit == "rad") {
            v.number = radians_css_number_in_degrees(number);
        } else {
            return fail(CssFault::wrong_type, token, index);
        }
        break;
    }
    case Kind::ident: {
        const std::string_view name = token.name.text();
        // none returns at once, with number 0 and no scaling or clamping.
        if (name == "none") {
            v.none = true;
            return v;
        }
        // from is treated as relative syntax only in the first place (index is 1-based); anywhere
        // else it is just the wrong type.
        if (name == "from" && index == 1) {
            return fail(CssFault::relative_colour, token, index);
        }
        return fail(CssFault::wrong_type, token, index);
    }
    case Kind::function:
        if (is_computing_function(token.name.text())) {
            return fail(CssFault::math_function, token, index);
        }
        return fail(CssFault::wrong_type, token, index);
    case Kind::hash: return fail(CssFault::wrong_type, token, index);
    // A separator where a value should be means that value was left out.
    case Kind::comma:
    case Kind::slash: return fail(CssFault::missing_value, token, index);
    default: return fail_inside(token, index);
    }
    // For example, rgb 300 clamps to 255, and an hsl hue of -30 normalizes to 330.
    v.number = place.hue ? normalized_hue(v.number) : std::clamp(v.number, place.low, place.high);
    v.number += 0.0;  // -0 is 0
    return v;
}

// The three values and the alpha, after the function's name (and colour space).
std::optional<CssError> Reader::values(CssColour& colour, bool legacy_allowed)
{
    // The Places depend on the form and on the units, chosen once for all three values.
    const Places& places = places_of(m_form, m_units);
    Value first;
    for (int i = 0; i < 3; ++i) {
        CssToken token = next();
        // Once legacy is set, each later value must follow a comma; a slash here gets its own
        // fault.
        if (i > 0 && m_legacy) {
            if (token.kind != Kind::comma) {
                if (token.kind == Kind::close) {
                    CssError e = fail(CssFault::too_few_values, token, i + 1);
                    e.count = i;
                    return e;
                }
                if (token.kind == Kind::slash) {
                    return fail(CssFault::slash_in_legacy, token, i + 1);
                }
                if (is_value_like(token.kind)) {
                    return fail(CssFault::missing_comma, token, i + 1);
                }
                return fail_inside(token, i + 1);
            }
            token = next();
        } else if (i > 0 && token.kind == Kind::comma) {
            if (i > 1 || !legacy_allowed) {
                return fail(CssFault::comma_not_allowed, token, i + 1);
            }
            // A comma after the first value: the legacy syntax, which the first value must suit.
            m_legacy = true;
            // The first value was read before the syntax was known, so its none is checked here.
            if (first.none) {
                return fail_at(CssFault::none_in_legacy, first.begin, first.end, 1);
            }
            token = next();
        }
        // A close, or a slash in the modern syntax, before the third value: count holds how many
        // values were read, for example 2 for "rgb(1 2)".
        if (token.kind == Kind::close || (token.kind == Kind::slash && !m_legacy)) {
            CssError e = fail(CssFault::too_few_values, token, i + 1);
            e.count = i;
            return e;
        }
        // Indices in errors are 1-based; the alpha is 4.
        std::variant<Value, CssError> read = value(token, places[i], i + 1);
        if (const CssError* e = std::get_if<CssError>(&read)) {
            return *e;
        }
        const Value v = std::get<Value>(read);
        if (m_legacy) {
            if (v.none) {
                return fail_at(CssFault::none_in_legacy, v.begin, v.end, i + 1);
            }
            // Legacy rgb needs all numbers or all percentages, as the first value set: rgb(1, 2%,
            // 3) fails on its second value.
            if (m_form == CssForm::rgb && v.kind != first.kind) {
                return fail_at(CssFault::mixed_types, v.begin, v.end, i + 1);
            }
            // m_legacy is only true from the second value on, so this checks saturation and
            // lightness but not the hue.
            if (m_form == CssForm::hsl && v.kind != Kind::percentage) {
                return fail_at(CssFault::wrong_type, v.begin, v.end, i + 1);
            }
        }
        if (i == 0) {
            first = v;
        }
        colour.values[i] = v.number;
        colour.none[i] = v.none;
    }

    // The alpha, if any, and the end of the function.
    CssToken token = next();
    // The alpha separator is a comma in legacy syntax and a slash in modern syntax.
    const bool has_alpha = m_legacy ? token.kind == Kind::comma : token.kind == Kind::slash;
    if (!has_alpha) {
        if (token.kind == Kind::close) {
            return std::nullopt;
        }
        // Reached only in the modern syntax, where a comma can never come before the alpha.
        if (token.kind == Kind::comma) {
            return fail(CssFault::comma_not_allowed, token, 4);
        }
        // Reached only in the legacy syntax, which takes its alpha after a comma.
        if (token.kind == Kind::slash) {
            return fail(CssFault::slash_in_legacy, token, 4);
        }
        if (is_value_like(token.kind)) {
            return fail(m_legacy ? CssFault::missing_comma : CssFault::too_many_values, token, 4);
        }
        return fail_inside(token, 4);
    }
    token = next();
    // A separator followed at once by the close leaves the alpha out.
    if (token.kind == Kind::close) {
        return fail(CssFault::missing_value, token, 4);
    }
    std::variant<Value, CssError> read = value(token, alpha_place, 4);
    if (const CssError* e = std::get_if<CssError>(&read)) {
        return *e;
    }
    const Value alpha = std::get<Value>(read);
    if (m_legacy && alpha.none) {
        return fail_at(CssFault::none_in_legacy, alpha.begin, alpha.end, 4);
    }
    // alpha_given records that an alpha was written, which a reader of the colour can tell apart
    // from the default alpha.
    colour.alpha = alpha.number;
    colour.alpha_given = true;
    colour.alpha_none = alpha.none;
    token = next();
    if (token.kind == Kind::close) {
        return std::nullopt;
    }
    // Another value, or a comma, after the alpha: only a comma in the modern syntax gets the comma
    // fault.
    if (is_value_like(token.kind) || token.kind == Kind::comma) {
        return fail(token.kind == Kind::comma && !m_legacy ? CssFault::comma_not_allowed
                                                           : CssFault::too_many_values,
                    token, 4);
    }
    return fail_inside(token, 4);
}

}  // namespace

std::variant<CssColour, CssError> parse_css_colour(std::string_view text,
                                                   const CssUnits& units) noexcept
{
    // Each call makes a fresh Reader, so form and legacy state never carry over from one string to
    // the next.
    return Reader(text, units).read();
}

std::string_view css_form_name(CssForm form) noexcept
{
    switch (form) {
    case CssForm::hex: return "#hex";
    case CssForm::named: return "named colour";
    case CssForm::transparent: return "transparent";
    case CssForm::rgb: return "rgb()";
    case CssForm::hsl: return "hsl()";
    case CssForm::hwb: return "hwb()";
    case CssForm::lab: return "lab()";
    case CssForm::lch: return "lch()";
    case CssForm::oklab: return "oklab()";
    case CssForm::oklch: return "oklch()";
    case CssForm::srgb: return "color(srgb)";
    case CssForm::srgb_linear: return "color(srgb-linear)";
    case CssForm::display_p3: return "color(display-p3)";
    case CssForm::rec2020: return "color(rec2020)";
    case CssForm::xyz_d65: return "color(xyz-d65)";
    case CssForm::xyz_d50: return "color(xyz-d50)";
    }
    // Reached only by a value that is none of the enumerators.
    return "colour";
}

}  // namespace tintora::text
