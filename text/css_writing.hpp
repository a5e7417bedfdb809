#pragma once

#include "text/css_colour.hpp"

#include <array>
#include <string>

// Colours written as CSS Color 4 text, in the function forms: rgb(), hsl(), hwb(), lab(),
// lch(), oklab(), oklch() and color().
namespace tintora::text {

// The text of a colour in a form's function, with its values as a tool shows them: each value
// with its number of decimals (0 to 17), as format_fixed writes it (correctly rounded, so 255
// with 2 decimals is "255.00"), separated by spaces; and the alpha, after " / ", when it is not
// 1, in the fewest decimals that read back as the same double (0.5, 0.5019607843137255).
//
//   rgb(255.00 128.00 0.00)       hsl(30.00 100.00% 50.00%)      lab(50.00 20.00 -30.00)
//   oklch(0.70000 0.15000 50.00 / 0.5)    color(display-p3 1.00000 0.50000 0.00000)
//
// Hex, named and transparent colours are written as rgb(). Lightness in lab() and oklab() is a
// number, not a percentage; hsl() and hwb() write their percentages with "%". An alpha outside
// 0 to 1 is written clamped to it, a nan alpha as 0, as CSS reads them.
//
// With units (css_colour.hpp) the values are in those units, and are written so that they
// read back in them exactly: XYZ 0 to 100 as percentages, color(xyz-d50 12.34% 100.00% 82.52%),
// and sRGB 0 to 255 as rgb(), which takes that scale.
//
// Read back by parse_css_colour, the text gives each value as parse_number gives it from the
// value's decimals, and the alpha exactly, unless CSS clamps or normalizes the value when it
// reads it: see css_reads_back.
std::string css_colour_text(CssForm form, const std::array<double, 3>& values,
                            const std::array<int, 3>& decimals, double alpha = 1,
                            const CssUnits& units = {});

// Whether parse_css_colour (with the same units) gives back, from css_colour_text's text,
// exactly the values written (their decimals as parse_number reads them), found by reading the
// text. It does not for a
// value that is not finite (written "inf" or "nan", which is no CSS), nor for one that CSS
// changes as it reads it: an rgb() value outside 0 to 255, a lab() or lch() lightness outside 0
// to 100, an oklab() or oklch() lightness outside 0 to 1, a negative hsl() saturation or lch()
// or oklch() chroma, a hue outside [0, 360) (one shown as 360.00 comes back as 0).
bool css_reads_back(CssForm form, const std::array<double, 3>& values,
                    const std::array<int, 3>& decimals, const CssUnits& units = {});

}  // namespace tintora::text
