/*
 * Holds parse_css_colour and css_fault_message against tables of CSS colour texts, most of them
 * taken from the web platform's tests and from CSS Color 4's examples. Each table pairs a text
 * with what reading it must give: a CssColour's form, values, none flags and alpha, its values in
 * a converter's units, its legacy and alpha-given flags, or a CssError's fault and exact message.
 * One TEST walks each table. Because parse_css_colour returns a variant, every loop first checks
 * which alternative it got before it looks inside. The NUL and megabyte tests build their texts
 * locally, since these hold NULs or are too large for a literal.
 */
#include "text/css_colour.hpp"

#include "text/css_names.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace tintora {
namespace {

using namespace std::string_view_literals;
using text::CssColour;
using text::CssError;
using text::CssFault;
using text::CssForm;
using text::parse_css_colour;

// Which values a row gives as none: a bit each, the alpha's last.
enum None : unsigned { n1 = 1, n2 = 2, n3 = 4, na = 8, n123 = 7, nall = 15 };

// One row of read_cases: a text and the form, values, alpha and none bits that a successful read
// of it must give; a row that leaves none out has no value given as none.
struct ReadCase {
    // The CSS text, which may hold escapes, comments, raw bytes and control characters as well as
    // the colour itself.
    std::string_view text;
    // The form expected; rgb() and rgba() both give rgb, hsl() and hsla() both give hsl, and
    // color(xyz …) gives xyz_d65 just as color(xyz-d65 …) does.
    CssForm form;
    // The three values after clamping and normalising: "rgb(-20% 20% 40%)" gives {0, 51, 102},
    // since -20% clamps to 0, 20% of 255 is 51 and 40% of 255 is 102.
    std::array<double, 3> values;
    // The alpha from 0 to 1: 1 where the text writes none, 0 for transparent and for an alpha of
    // none, and clamped into range otherwise ("rgba(0, 51, 255, 37)" gives 1).
    double alpha;
    // A mask of None bits: bit i, counted from 0, flags value i + 1 and bit 3 the alpha, so n2 |
    // n3 is 6 and marks the second and third values.
    unsigned none = 0;
};

// The largest finite double: what an unclamped value such as lab()'s a or b gives for a number
// beyond the doubles like 1e400, in place of an infinity; rgb() clamps the same number to 255
// instead.
constexpr double largest = std::numeric_limits<double>::max();

// Expected values are decimal literals of the exact values CSS defines (a percentage's exact
// product with its reference, an angle's in degrees): the compiler rounds each correctly, so a
// row holds the correctly rounded value, read by no code of Tintora's.
// clang-format off
constexpr ReadCase read_cases[] = {
    // The web platform's tests, css/css-color/parsing/color-valid-rgb.html: the serialization
    // each expects gives the values (100% is 255, clamped to 0 to 255, none is 0).
    {"rgb(none none none)",           CssForm::rgb, {0, 0, 0},       1,   n123},
    {"rgb(none none none / none)",    CssForm::rgb, {0, 0, 0},       0,   nall},
    {"rgb(128 none none)",            CssForm::rgb, {128, 0, 0},     1,   n2 | n3},
    {"rgb(128 none none / none)",     CssForm::rgb, {128, 0, 0},     0,   n2 | n3 | na},
    {"rgb(none none none / .5)",      CssForm::rgb, {0, 0, 0},       0.5, n123},
    {"rgb(20% none none)",            CssForm::rgb, {51, 0, 0},      1,   n2 | n3},
    {"rgb(20% none none / none)",     CssForm::rgb, {51, 0, 0},      0,   n2 | n3 | na},
    {"rgb(none none none / 50%)",     CssForm::rgb, {0, 0, 0},       0.5, n123},
    {"rgba(none none none)",          CssForm::rgb, {0, 0, 0},       1,   n123},
    {"rgba(128 none none / none)",    CssForm::rgb, {128, 0, 0},     0,   n2 | n3 | na},
    {"rgba(20% none none)",           CssForm::rgb, {51, 0, 0},      1,   n2 | n3},
    {"rgb(-2 3 4)",                   CssForm::rgb, {0, 3, 4},       1},
    {"rgb(-20% 20% 40%)",             CssForm::rgb, {0, 51, 102},    1},
    {"rgb(257 30 40)",                CssForm::rgb, {255, 30, 40},   1},
    {"rgb(250% 20% 40%)",             CssForm::rgb, {255, 51, 102},  1},
    {"rgba(-2 3 4 / .5)",             CssForm::rgb, {0, 3, 4},       0.5},
    {"rgba(-20% 20% 40% / 50%)",      CssForm::rgb, {0, 51, 102},    0.5},
    {"rgba(257 30 40 / 50%)",         CssForm::rgb, {255, 30, 40},   0.5},
    {"rgba(250% 20% 40% / .5)",       CssForm::rgb, {255, 51, 102},  0.5},
    // color-computed-rgb.html (which rounds what it shows to whole numbers: 2.5 shows as 3).
    {"rgb(2.5, 3.4, 4.6)",            CssForm::rgb, {2.5, 3.4, 4.6}, 1},
    {"rgb(00, 51, 102)",              CssForm::rgb, {0, 51, 102},    1},
    {"r\\gb(00, 51, 102)",            CssForm::rgb, {0, 51, 102},    1},
    {"r\\67 b(00, 51, 102)",          CssForm::rgb, {0, 51, 102},    1},
    {"RGB(153, 204, 255)",            CssForm::rgb, {153, 204, 255}, 1},
    {"rgB(0, 51, 255)",               CssForm::rgb, {0, 51, 255},    1},
    {"rgb(0,51,255)",                 CssForm::rgb, {0, 51, 255},    1},
    {"rgb(0\t,  51 ,255)",            CssForm::rgb, {0, 51, 255},    1},
    {"rgb(/* R */0, /* G */51, /* B */255)", CssForm::rgb, {0, 51, 255}, 1},
    {"rgb(-51, 306, 0)",              CssForm::rgb, {0, 255, 0},     1},
    {"rgb(42%, 3%, 50%)",             CssForm::rgb, {107.1, 7.65, 127.5}, 1},
    {"RGB(100%, 100%, 100%)",         CssForm::rgb, {255, 255, 255}, 1},
    {"rgB(10%, 20%, 30%)",            CssForm::rgb, {25.5, 51, 76.5}, 1},
    {"rgb(10%\t,  20% ,30%)",         CssForm::rgb, {25.5, 51, 76.5}, 1},
    {"rgb(/* R */ 10%, /* G */ 20%, /* B */ 30%)", CssForm::rgb, {25.5, 51, 76.5}, 1},
    {"rgb(-12%, 110%, 1400%)",        CssForm::rgb, {0, 255, 255},   1},
    {"rgb(0, 0, 0, 0)",               CssForm::rgb, {0, 0, 0},       0},
    {"rgb(0%, 0%, 0%, 0%)",           CssForm::rgb, {0, 0, 0},       0},
    {"rgb(0%, 0%, 0%, 0)",            CssForm::rgb, {0, 0, 0},       0},
    {"rgba(204, 0, 102, 0.3)",        CssForm::rgb, {204, 0, 102},   0.3},
    {"RGBA(255, 255, 255, 0)",        CssForm::rgb, {255, 255, 255}, 0},
    {"rgBA(0, 51, 255, 1)",           CssForm::rgb, {0, 51, 255},    1},
    {"rgba(0, 51, 255, 1.1)",         CssForm::rgb, {0, 51, 255},    1},
    {"rgba(0, 51, 255, 37)",          CssForm::rgb, {0, 51, 255},    1},
    {"rgba(0, 51, 255, 0.42)",        CssForm::rgb, {0, 51, 255},    0.42},
    {"rgba(0, 51, 255, -0.1)",        CssForm::rgb, {0, 51, 255},    0},
    {"rgba(0, 51, 255, -139)",        CssForm::rgb, {0, 51, 255},    0},
    {"rgba(42%, 3%, 50%, 0.3)",       CssForm::rgb, {107.1, 7.65, 127.5}, 0.3},
    {"rgba(0%, 20%, 100%, 37)",       CssForm::rgb, {0, 51, 255},    1},
    {"rgba(0%, 20%, 100%, -139)",     CssForm::rgb, {0, 51, 255},    0},
    {"rgba(255, 255, 255, 0%)",       CssForm::rgb, {255, 255, 255}, 0},
    {"rgba(0%, 0%, 0%)",              CssForm::rgb, {0, 0, 0},       1},
    {"rgba(0, 0, 0)",                 CssForm::rgb, {0, 0, 0},       1},
    // color-valid.html and color-computed.html.
    {"rgb(2, 3, 4)",                  CssForm::rgb, {2, 3, 4},       1},
    {"rgb(100%, 0%, 0%)",             CssForm::rgb, {255, 0, 0},     1},
    {"rgba(2, 3, 4, 0.5)",            CssForm::rgb, {2, 3, 4},       0.5},
    {"rgba(2, 3, 4, 50%)",            CssForm::rgb, {2, 3, 4},       0.5},
    {"rgb(-2, 3, 4)",                 CssForm::rgb, {0, 3, 4},       1},
    {"rgb(100, 200, 300)",            CssForm::rgb, {100, 200, 255}, 1},
    {"rgb(20, 10, 0, -10)",           CssForm::rgb, {20, 10, 0},     0},
    {"rgb(100%, 200%, 300%)",         CssForm::rgb, {255, 255, 255}, 1},
    {"red",                           CssForm::named, {255, 0, 0},   1},
    {"magenta",                       CssForm::named, {255, 0, 255}, 1},
    {"#234",                          CssForm::hex, {34, 51, 68},    1},
    {"#FEDCBA",                       CssForm::hex, {254, 220, 186}, 1},
    {"transparent",                   CssForm::transparent, {0, 0, 0}, 0},
    // color-computed-named-color.html and color-computed-hex-color.html.
    {"/**/transparent",               CssForm::transparent, {0, 0, 0}, 0},
    {" transparent\n",                CssForm::transparent, {0, 0, 0}, 0},
    {"TransParent",                   CssForm::transparent, {0, 0, 0}, 0},
    {"CyAn",                          CssForm::named, {0, 255, 255}, 1},
    {"ALICEBLUE",                     CssForm::named, {240, 248, 255}, 1},
    {"#fff",                          CssForm::hex, {255, 255, 255}, 1},
    {"#ffff",                         CssForm::hex, {255, 255, 255}, 1},
    {"#ffffff",                       CssForm::hex, {255, 255, 255}, 1},
    {"#ffffffff",                     CssForm::hex, {255, 255, 255}, 1},
    {"#FFCc99",                       CssForm::hex, {255, 204, 153}, 1},
    {"#369",                          CssForm::hex, {51, 102, 153},  1},
    // color-valid-hsl.html and color-valid-hwb.html: the values before the conversion to
    // sRGB, which hsl_hwb_cases below keeps with the colours the tests expect.
    {"hsl(120 30% 50% / 0.5)",        CssForm::hsl, {120, 30, 50},   0.5},
    {"hsl(none none none)",           CssForm::hsl, {0, 0, 0},       1,   n123},
    {"hsla(none none none / none)",   CssForm::hsl, {0, 0, 0},       0,   nall},
    {"hsl(120 80% none)",             CssForm::hsl, {120, 80, 0},    1,   n3},
    {"hsl(none 100% 50%)",            CssForm::hsl, {0, 100, 50},    1,   n1},
    {"hsl(120 30 50 / 0.5)",          CssForm::hsl, {120, 30, 50},   0.5},
    {"hsl(120 30% 50)",               CssForm::hsl, {120, 30, 50},   1},
    {"hsl(120 none 50 / 0.5)",        CssForm::hsl, {120, 0, 50},    0.5, n2},
    {"hsl(120 30 50 / none)",         CssForm::hsl, {120, 30, 50},   0,   na},
    {"hsl(120, 100%, 50%)",           CssForm::hsl, {120, 100, 50},  1},
    {"hsla(120, 100%, 50%, 0.25)",    CssForm::hsl, {120, 100, 50},  0.25},
    {"hwb(120 30% 50% / 0.5)",        CssForm::hwb, {120, 30, 50},   0.5},
    {"hwb(none none none / none)",    CssForm::hwb, {0, 0, 0},       0,   nall},
    {"hwb(120 none 50 / 0.5)",        CssForm::hwb, {120, 0, 50},    0.5, n2},
    {"hwb(none 100% 50% / none)",     CssForm::hwb, {0, 100, 50},    0,   n1 | na},
    {"hwb(0 260% 260%)",              CssForm::hwb, {0, 260, 260},   1},
    // color-valid-lab.html (lightness clamped, chroma not negative, hue normalized).
    {"lab(0 0 0 / 0.5)",              CssForm::lab, {0, 0, 0},       0.5},
    {"lab(20 0 10/50%)",              CssForm::lab, {20, 0, 10},     0.5},
    {"lab(400 0 10/50%)",             CssForm::lab, {100, 0, 10},    0.5},
    {"lab(50 -200 200)",              CssForm::lab, {50, -200, 200}, 1},
    {"lab(0 0 0 / -10%)",             CssForm::lab, {0, 0, 0},       0},
    {"lab(0 0 0 / 300%)",             CssForm::lab, {0, 0, 0},       1},
    {"lab(-40 0 0)",                  CssForm::lab, {0, 0, 0},       1},
    {"lab(20 none none / none)",      CssForm::lab, {20, 0, 0},      0,   n2 | n3 | na},
    {"lab(20% -50% 90%/0.5)",         CssForm::lab, {20, -62.5, 112.5}, 0.5},
    {"oklab(0.2 0 0.1/50%)",          CssForm::oklab, {0.2, 0, 0.1}, 0.5},
    {"oklab(4 0 0.1/50%)",            CssForm::oklab, {1, 0, 0.1},   0.5},
    {"oklab(0.5 -2 2)",               CssForm::oklab, {0.5, -2, 2},  1},
    {"oklab(-0.4 0 0)",               CssForm::oklab, {0, 0, 0},     1},
    {"oklab(0.2 none none / none)",   CssForm::oklab, {0.2, 0, 0},   0,   n2 | n3 | na},
    {"oklab(20% 70% -80%/0.5)",       CssForm::oklab, {0.2, 0.28, -0.32}, 0.5},
    {"lch(0 0 0deg / 0.5)",           CssForm::lch, {0, 0, 0},       0.5},
    {"lch(100 230 0deg / 0.5)",       CssForm::lch, {100, 230, 0},   0.5},
    {"lch(20 50 20deg/50%)",          CssForm::lch, {20, 50, 20},    0.5},
    {"lch(10 20 20deg / 110%)",       CssForm::lch, {10, 20, 20},    1},
    {"lch(10 20 1.28rad)",            CssForm::lch, {10, 20, 73.33859777674537}, 1},
    {"lch(10 20 380deg)",             CssForm::lch, {10, 20, 20},    1},
    {"lch(10 20 -340deg)",            CssForm::lch, {10, 20, 20},    1},
    {"lch(10 20 740deg)",             CssForm::lch, {10, 20, 20},    1},
    {"lch(10 20 -700deg)",            CssForm::lch, {10, 20, 20},    1},
    {"lch(-40 0 0)",                  CssForm::lch, {0, 0, 0},       1},
    {"lch(20 -20 0)",                 CssForm::lch, {20, 0, 0},      1},
    {"lch(10 20 -700)",               CssForm::lch, {10, 20, 20},    1},
    {"lch(none none none / 0.5)",     CssForm::lch, {0, 0, 0},       0.5, n123},
    {"lch(20% 80% 10/0.5)",           CssForm::lch, {20, 120, 10},   0.5},
    {"oklch(1 2.3 0deg / 0.5)",       CssForm::oklch, {1, 2.3, 0},   0.5},
    {"oklch(0.1 0.2 1.28rad)",        CssForm::oklch, {0.1, 0.2, 73.33859777674537}, 1},
    {"oklch(0.1 0.2 -340deg)",        CssForm::oklch, {0.1, 0.2, 20}, 1},
    {"oklch(-4 0 0)",                 CssForm::oklch, {0, 0, 0},     1},
    {"oklch(0.2 -0.2 0)",             CssForm::oklch, {0.2, 0, 0},   1},
    {"oklch(0 0 0 / none)",           CssForm::oklch, {0, 0, 0},     0,   na},
    {"oklch(20% 60% 10/0.5)",         CssForm::oklch, {0.2, 0.24, 10}, 0.5},
    // color-valid-color-function.html: nothing clamped but the alpha; xyz is xyz-d65.
    {"color(srgb 0% 0% 0%)",          CssForm::srgb, {0, 0, 0},      1},
    {"color(srgb 10% 10% 10%)",       CssForm::srgb, {0.1, 0.1, 0.1}, 1},
    {"color(srgb-linear .2 .2 25%)",  CssForm::srgb_linear, {0.2, 0.2, 0.25}, 1},
    {"color(display-p3 20% 0 10/0.5)", CssForm::display_p3, {0.2, 0, 10}, 0.5},
    {"color(rec2020 400% 0 10/50%)",  CssForm::rec2020, {4, 0, 10},  0.5},
    {"color(srgb 50% -160 160)",      CssForm::srgb, {0.5, -160, 160}, 1},
    {"color(srgb-linear 0 0 0 / -10%)", CssForm::srgb_linear, {0, 0, 0}, 0},
    {"color(display-p3 200 200 200 / 200)", CssForm::display_p3, {200, 200, 200}, 1},
    {"color(rec2020 -200% -200% -200% / -200%)", CssForm::rec2020, {-2, -2, -2}, 0},
    {"color(srgb none none none / none)", CssForm::srgb, {0, 0, 0},  0,   nall},
    {"color(display-p3 10% none none / none)", CssForm::display_p3, {0.1, 0, 0}, 0, n2 | n3 | na},
    {"color(xyz 0 0 0)",              CssForm::xyz_d65, {0, 0, 0},   1},
    {"color(xyz-d50 1 1 1 / 1)",      CssForm::xyz_d50, {1, 1, 1},   1},
    {"color(xyz-d65 -1 -1 -1)",       CssForm::xyz_d65, {-1, -1, -1}, 1},
    {"color(xyz .20 0 10/50%)",       CssForm::xyz_d65, {0.2, 0, 10}, 0.5},
    {"color(xyz-d50 0.2 none none / none)", CssForm::xyz_d50, {0.2, 0, 0}, 0, n2 | n3 | na},
    // color-mixed-num-pct.html: numbers, percentages and none mixed.
    {"color(srgb 100% 0.5 20%)",      CssForm::srgb, {1, 0.5, 0.2},  1},
    {"color(display-p3 1.00 50% 0.2 / 60%)", CssForm::display_p3, {1, 0.5, 0.2}, 0.6},
    {"color(rec2020 100% none 0.2 / 23.7%)", CssForm::rec2020, {1, 0, 0.2}, 0.237, n2},
    {"color(xyz-d50 100% none 20% / 30%)", CssForm::xyz_d50, {1, 0, 0.2}, 0.3, n2},
    // CSS Color 4's own examples.
    {"rgb(0 255 0)",                  CssForm::rgb, {0, 255, 0},     1},
    {"rgb(0% 100% 0%)",               CssForm::rgb, {0, 255, 0},     1},
    {"color(sRGB 0 1 0)",             CssForm::srgb, {0, 1, 0},      1},
    {"rgb(146.064 107.457 131.223)",  CssForm::rgb, {146.064, 107.457, 131.223}, 1},
    {"rgb(57.28% 42.14% 51.46%)",     CssForm::rgb, {146.064, 107.457, 131.223}, 1},
    {"rgb(29 164 192 / 95%)",         CssForm::rgb, {29, 164, 192},  0.95},
    {"#0000ffcc",                     CssForm::hex, {0, 0, 255},     0.8},
    {"rgb(0 0 100% / 80%)",           CssForm::rgb, {0, 0, 255},     0.8},
    {"#123",                          CssForm::hex, {17, 34, 51},    1},
    {"HsL(39 100% 50%)",              CssForm::hsl, {39, 100, 50},   1},
    {"pUrPlE",                        CssForm::named, {128, 0, 128}, 1},
    {"hsl(38.824 100% 50%)",          CssForm::hsl, {38.824, 100, 50}, 1},
    {"hsl(-540 0 0)",                 CssForm::hsl, {180, 0, 0},     1},
    {"hsl(540 0 0)",                  CssForm::hsl, {180, 0, 0},     1},
    {"hsl(360 0 0)",                  CssForm::hsl, {0, 0, 0},       1},
    {"hwb(150 20% 10%)",              CssForm::hwb, {150, 20, 10},   1},
    {"lab(29.2345% 39.3825 20.0664)", CssForm::lab, {29.2345, 39.3825, 20.0664}, 1},
    {"lab(29.69% 44.888% -29.04%)",   CssForm::lab, {29.69, 56.11, -36.3}, 1},
    {"lab(56.200% 0.000 83.600)",     CssForm::lab, {56.2, 0, 83.6}, 1},
    {"lch(52.2345% 72.2 56.2 / 1)",   CssForm::lch, {52.2345, 72.2, 56.2}, 1},
    {"lch(29.69% 45.553% 327.1)",     CssForm::lch, {29.69, 68.3295, 327.1}, 1},
    {"lch(56.2% 83.6 357.4 /93%)",    CssForm::lch, {56.2, 83.6, 357.4}, 0.93},
    {"oklab(40.101% 0.1147 0.0453)",  CssForm::oklab, {0.40101, 0.1147, 0.0453}, 1},
    {"oklab(42.1% 41% -25%)",         CssForm::oklab, {0.421, 0.164, -0.1}, 1},
    {"oklab(54.0% -0.10 -0.02)",      CssForm::oklab, {0.54, -0.1, -0.02}, 1},
    {"oklch(42.1% 0.192 328.6 / 1)",  CssForm::oklch, {0.421, 0.192, 328.6}, 1},
    {"oklch(42.1% 48.25% 328.4)",     CssForm::oklch, {0.421, 0.193, 328.4}, 1},
    {"oklch(53.85% 0.1725 320.67 / 70%)", CssForm::oklch, {0.5385, 0.1725, 320.67}, 0.7},
    {"color(display-p3 0.823 0.6554 0.2537 /1)", CssForm::display_p3, {0.823, 0.6554, 0.2537}, 1},
    {"color(dIsPlAy-P3  0.964  0.763  0.787)", CssForm::display_p3, {0.964, 0.763, 0.787}, 1},
    {"color(xyz 0.472 0.372 0.131)",  CssForm::xyz_d65, {0.472, 0.372, 0.131}, 1},
    {"color(xyz-d50 0.2005 0.14089 0.4472)", CssForm::xyz_d50, {0.2005, 0.14089, 0.4472}, 1},
    {"color(srgb-linear 0.435 0.017 0.055)", CssForm::srgb_linear, {0.435, 0.017, 0.055}, 1},
    {"color(rec2020 0.42053 0.979780 0.00579)", CssForm::rec2020, {0.42053, 0.97978, 0.00579}, 1},
    // Percentages and angles as their exact products, rounded once, where the product of the
    // rounded number and the rounded scale is the double next to it: 6.14 × 2.55 gives
    // 15.656999999999998, 0.7 × 360 gives 251.99999999999997.
    {"rgb(6.14% 95.51% 91.7648%)",    CssForm::rgb, {15.657, 243.5505, 234.00024}, 1},
    {"lab(50 90.5953% 87.4716%)",     CssForm::lab, {50, 113.244125, 109.3395}, 1},
    {"lch(50 16.036% 5)",             CssForm::lch, {50, 24.054, 5}, 1},
    {"oklab(0.5 53.208% 10.976%)",    CssForm::oklab, {0.5, 0.212832, 0.043904}, 1},
    {"color(srgb 2.380% 1.8% 66.30%)", CssForm::srgb, {0.0238, 0.018, 0.663}, 1},
    {"lab(50 12.5% 0)",               CssForm::lab, {50, 15.625, 0}, 1},
    {"hsl(0.7turn 0 0)",              CssForm::hsl, {252, 0, 0},     1},
    {"hsl(0.35turn 0 0)",             CssForm::hsl, {126, 0, 0},     1},
    {"lch(50 0 1.1turn)",             CssForm::lch, {50, 0, 36},     1},
    {"hwb(1.1grad 0 0)",              CssForm::hwb, {0.99, 0, 0},    1},
    {"hwb(400grad 0 0)",              CssForm::hwb, {0, 0, 0},       1},
    {"hsl(90DEG 0 0)",                CssForm::hsl, {90, 0, 0},      1},
    {"hsl(1E2 0 0)",                  CssForm::hsl, {100, 0, 0},     1},
    // Edges: numbers as CSS writes them, the tokens CSS sees, whitespace and comments.
    {"rgb(+.5 -.5 5e1)",              CssForm::rgb, {0.5, 0, 50},    1},
    {"rgb(1-2-3)",                    CssForm::rgb, {1, 0, 0},       1},  // three numbers
    {"rgb(10%20%30%)",                CssForm::rgb, {25.5, 51, 76.5}, 1},
    {"rgb(1/**/2/**/3)",              CssForm::rgb, {1, 2, 3},       1},
    {"rgb(1 2 3/.5)",                 CssForm::rgb, {1, 2, 3},       0.5},
    {"\f\r\n\tred\f\r\n\t",           CssForm::named, {255, 0, 0},   1},
    {"/* a */ red /* b */",           CssForm::named, {255, 0, 0},   1},
    {"/* \xff\x00 */red"sv,           CssForm::named, {255, 0, 0},   1},  // any bytes in a comment
    {"\\72 ed",                       CssForm::named, {255, 0, 0},   1},  // an escape ends at a blank
    {"r\\65 d",                       CssForm::named, {255, 0, 0},   1},
    {"#\\66 00",                      CssForm::hex, {255, 0, 0},     1},
    {"rgb(1e400 -1e400 0)",           CssForm::rgb, {255, 0, 0},     1},  // beyond the doubles
    {"lab(50 1e400 -1e400)",          CssForm::lab, {50, largest, -largest}, 1},
    {"lab(50 1e-400 -0)",             CssForm::lab, {50, 0, 0},      1},
    {"lch(50 20 -1e-30)",             CssForm::lch, {50, 20, 0},     1},  // 360 - 1e-30 is 360, so 0
    {"oklch(0.5 0.1 1e300deg)",       CssForm::oklch, {0.5, 0.1, 0}, 1},  // 10^300 is 360·k
    {"hsl(-0 -5% -0)",                CssForm::hsl, {0, 0, 0},       1},
    {"rgb(0 0 0 / 1e-400)",           CssForm::rgb, {0, 0, 0},       0},
    {"hwb(-10 -20% 120%)",            CssForm::hwb, {350, -20, 120}, 1},
    {"hsl(0 150% 150%)",              CssForm::hsl, {0, 150, 150},   1},
};
// clang-format on

TEST(CssColour, ReadsTheValuesCssGives)
{
    // Each row must read without error and then match in every part; a row that fails goes on to
    // the next, so one fault in the reader shows every row it touches.
    for (const ReadCase& c : read_cases) {
        // PrintToString quotes the text with escapes, so rows holding \f, \t, \n or raw bytes show
        // legibly in a failure report.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const auto read = parse_css_colour(c.text);
        // A refused row fails with the reader's own message, which says where and why it stopped,
        // and its value checks are skipped since there is no colour to check.
        if (const CssError* e = std::get_if<CssError>(&read)) {
            ADD_FAILURE() << text::css_fault_message(*e, c.text);
            continue;
        }
        // The variant holds a CssColour here, because the error alternative has just continued the
        // loop.
        const CssColour& colour = std::get<CssColour>(read);
        EXPECT_EQ(colour.form, c.form);
        // Each value is checked together with its none flag: a value given as none reads as 0, so
        // only the flag tells a written 0 from none.
        for (std::size_t i = 0; i < 3; ++i) {
            // Bit for bit: a value is exactly the double expected, and -0 is never one.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(colour.values[i]),
                      std::bit_cast<std::uint64_t>(c.values[i]))
                << "value " << i + 1 << ": " << colour.values[i] << ", not " << c.values[i];
            // The row's mask shifted right by i with its lowest bit kept: for n2 | n3, which is 6,
            // i = 0 gives 0 while i = 1 and i = 2 give 1.
            EXPECT_EQ(colour.none[i], (c.none >> i & 1U) != 0) << "value " << i + 1;
        }
        // The alpha too is compared as bits, so "rgb(0 0 0 / 1e-400)", whose alpha underflows,
        // must give +0.0, and no row expecting 0 can pass with -0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(colour.alpha), std::bit_cast<std::uint64_t>(c.alpha))
            << "alpha " << colour.alpha << ", not " << c.alpha;
        // Bit 3 of the mask, na, is the alpha's none flag; nall rows set it together with all
        // three values' flags.
        EXPECT_EQ(colour.alpha_none, (c.none & na) != 0);
    }
}

// One row of units_cases: a text and the values it must read as when parse_css_colour is given a
// CssUnits with both scalings on.
struct UnitsCase {
    std::string_view text;
    std::array<double, 3> values;  // with sRGB 0 to 255 and XYZ 0 to 100
};

// In the units of a converter that holds sRGB as 0 to 255 and XYZ as 0 to 100, color(srgb) and
// color(xyz…) values are their exact values times 255 and 100, rounded once (0.61 × 255 in
// doubles is 155.54999999999998, 0.57 × 100 is 56.99999999999999); every other form is read as
// without them.
// clang-format off
constexpr UnitsCase units_cases[] = {
    {"color(srgb 0.1 0.5 1)",              {25.5, 127.5, 255}},
    {"color(srgb 50% 0.61 -0.789)",        {127.5, 155.55, -201.195}},
    {"color(srgb 1e400 none 200%)",        {largest, 0, 510}},
    {"color(xyz-d50 0.57 50% 0.3127)",     {57, 50, 31.27}},
    {"color(xyz 0.95047 1 1.08883)",       {95.047, 100, 108.883}},
    {"color(xyz-d65 -0.0001 12.345% 0)",   {-0.01, 12.345, 0}},
    {"color(display-p3 0.1 0.5 1)",        {0.1, 0.5, 1}},
    {"rgb(10% 0.5 1)",                     {25.5, 0.5, 1}},
    {"lab(50% 10% 0)",                     {50, 12.5, 0}},
};
// clang-format on

TEST(CssColour, ReadsColourSpacesInAConvertersUnits)
{
    // srgb_255 scales color(srgb …) values by 255 and xyz_100 scales color(xyz …) values by 100,
    // as the rows show: 0.5 becomes 127.5 and 0.3127 becomes 31.27, while rgb(), lab() and
    // color(display-p3 …) read as they do with default units.
    constexpr text::CssUnits units{.srgb_255 = true, .xyz_100 = true};
    for (const UnitsCase& c : units_cases) {
        // The unit texts hold only printable characters, so the plain text serves as the trace.
        SCOPED_TRACE(c.text);
        const auto read = parse_css_colour(c.text, units);
        // ASSERT_TRUE returns from the test at the first refused row, and the rows after it then
        // go unchecked.
        ASSERT_TRUE(std::holds_alternative<CssColour>(read));
        for (std::size_t i = 0; i < 3; ++i) {
            // Compared bit for bit, so the scaling must round once from the exact product: -0.0001
            // × 100 must give exactly -0.01, and 1e400 must stay the largest double rather than
            // turn into an infinity when multiplied by 255.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(std::get<CssColour>(read).values[i]),
                      std::bit_cast<std::uint64_t>(c.values[i]))
                << "value " << i + 1;
        }
    }
}

// One row of syntax_cases: whether the text is read as the comma-separated legacy syntax, and
// whether it writes an alpha of its own.
struct SyntaxCase {
    std::string_view text;
    bool legacy;
    // True when the text writes an alpha, even one equal to the default 1; a hex colour writes one
    // only with 4 or 8 digits.
    bool alpha_given;
};

// clang-format off
constexpr SyntaxCase syntax_cases[] = {
    {"rgb(1, 2, 3)",          true,  false},
    {"rgba(1,2,3,0.5)",       true,  true},
    {"rgba(1,2,3,1)",         true,  true},   // given, though it is the default
    {"hsl(1, 2%, 3%)",        true,  false},
    {"rgb(1 2 3)",            false, false},
    {"rgba(1 2 3 / 0.5)",     false, true},
    {"lab(1 2 3 / none)",     false, true},
    {"hsla(1 2% 3%)",         false, false},
    {"rgb(/* , */ 1 2 3)",    false, false},  // a comma in a comment is no comma
    {"hwb(1 2% 3%)",          false, false},
    {"#010203",               false, false},
    {"#010203ff",             false, true},
    {"#0123",                 false, true},
    {"transparent",           false, false},  // an alpha of 0 that no digit gives
    {"red",                   false, false},
};
// clang-format on

TEST(CssColour, TellsTheCommaSyntaxAndAnAlphaGiven)
{
    // Each row must read as a colour; the flags are then taken from that one CssColour.
    for (const SyntaxCase& c : syntax_cases) {
        SCOPED_TRACE(c.text);
        const auto read = parse_css_colour(c.text);
        ASSERT_TRUE(std::holds_alternative<CssColour>(read));
        // legacy is checked on the named and hex forms as well, which have no commas at all: "red"
        // and "#010203" must both give false.
        EXPECT_EQ(std::get<CssColour>(read).legacy, c.legacy);
        // transparent's alpha of 0 is not written as a digit, so alpha_given stays false for it,
        // while "rgba(1,2,3,1)" counts as given.
        EXPECT_EQ(std::get<CssColour>(read).alpha_given, c.alpha_given);
    }
}

// hsl() and hwb() colours with the sRGB colour the web platform's tests expect of them
// (color-valid-hsl.html, color-valid-hwb.html, color-computed-hwb.html, as they serialize it):
// read here to their values; the conversion to sRGB, CSS's hslToRgb and hwbToRgb, is to be held
// against the expected colours where it is made.
struct HueCase {
    std::string_view text;
    // The hue in degrees after normalising, so hwb(360 …) gives 0, then saturation and lightness,
    // or whiteness and blackness, as percentage numbers: 30% reads as 30, and a bare 30 reads as
    // 30 too.
    std::array<double, 3> values;
    // The alpha from 0 to 1, which is 1 when the text writes none.
    double alpha;
    // The colour the web platform's tests serialize for the text, in whole bytes: hwb(320deg 30%
    // 40%) gives a blue of 127.5, which rounds up to 128.
    std::string_view expected_rgb;
};

// clang-format off
constexpr HueCase hsl_hwb_cases[] = {
    {"hsl(120 30% 50%)",          {120, 30, 50},  1,   "rgb(89, 166, 89)"},
    {"hsl(120 30% 50% / 0.5)",    {120, 30, 50},  0.5, "rgba(89, 166, 89, 0.5)"},
    {"hsl(0 0% 0%)",              {0, 0, 0},      1,   "rgb(0, 0, 0)"},
    {"hsl(120 80% 0%)",           {120, 80, 0},   1,   "rgb(0, 0, 0)"},
    {"hsl(120 0% 50%)",           {120, 0, 50},   1,   "rgb(128, 128, 128)"},
    {"hsl(120 100% 50% / 0)",     {120, 100, 50}, 0,   "rgba(0, 255, 0, 0)"},
    {"hsl(0 100% 50%)",           {0, 100, 50},   1,   "rgb(255, 0, 0)"},
    {"hsl(120 30 50)",            {120, 30, 50},  1,   "rgb(89, 166, 89)"},
    {"hsl(120, 100%, 50%)",       {120, 100, 50}, 1,   "rgb(0, 255, 0)"},
    {"hsla(120, 100%, 50%, 0.25)", {120, 100, 50}, 0.25, "rgba(0, 255, 0, 0.25)"},
    {"hwb(120 30% 50%)",          {120, 30, 50},  1,   "rgb(77, 128, 77)"},
    {"hwb(0 0% 0%)",              {0, 0, 0},      1,   "rgb(255, 0, 0)"},
    {"hwb(120 80% 0%)",           {120, 80, 0},   1,   "rgb(204, 255, 204)"},
    {"hwb(120 0% 50%)",           {120, 0, 50},   1,   "rgb(0, 128, 0)"},
    {"hwb(0 100% 50% / 0)",       {0, 100, 50},   0,   "rgba(170, 170, 170, 0)"},
    {"hwb(120 30 none)",          {120, 30, 0},   1,   "rgb(77, 255, 77)"},
    {"hwb(320deg 30% 40%)",       {320, 30, 40},  1,   "rgb(153, 77, 128)"},  // blue 127.5: up
    {"hwb(120 60% 60%)",          {120, 60, 60},  1,   "rgb(128, 128, 128)"},
    {"hwb(0 70% 60%)",            {0, 70, 60},    1,   "rgb(137, 137, 137)"},
    {"hwb(0 260% 260%)",          {0, 260, 260},  1,   "rgb(128, 128, 128)"},
    {"hwb(0 200% 100%)",          {0, 200, 100},  1,   "rgb(170, 170, 170)"},
    {"hwb(150 20% 10%)",          {150, 20, 10},  1,   "rgb(51, 230, 140)"},
    {"hwb(45 40% 80%)",           {45, 40, 80},   1,   "rgb(85, 85, 85)"},
    {"hwb(90 12.5% 50%)",         {90, 12.5, 50}, 1,   "rgb(80, 128, 32)"},
    {"hwb(90 50% 87.5%)",         {90, 50, 87.5}, 1,   "rgb(93, 93, 93)"},
    {"hwb(90 50% 50% / 0.2)",     {90, 50, 50},   0.2, "rgba(128, 128, 128, 0.2)"},
    {"hwb(360 50% 50%)",          {0, 50, 50},    1,   "rgb(128, 128, 128)"},
};
// clang-format on

TEST(CssColour, ReadsHslAndHwbValuesBeforeTheirConversion)
{
    // The same texts that hsl_hwb_cases pairs with sRGB colours, read here only to their hue,
    // percentage and alpha values.
    for (const HueCase& c : hsl_hwb_cases) {
        SCOPED_TRACE(c.text);
        // Read with default units, as in read_cases.
        const auto read = parse_css_colour(c.text);
        ASSERT_TRUE(std::holds_alternative<CssColour>(read));
        const CssColour& colour = std::get<CssColour>(read);
        // EXPECT_EQ on the arrays compares with ==, so 0.0 and -0.0 pass alike here;
        // ReadsTheValuesCssGives is the one that holds the sign.
        EXPECT_EQ(colour.values, c.values);
        // The alpha is compared as a double, so "hsla(120, 100%, 50%, 0.25)" must give exactly
        // 0.25.
        EXPECT_EQ(colour.alpha, c.alpha);
    }
}

// The web platform's own spellings of the named colours (color-computed-named-color.html),
// a sample across the table; /usr/share/X11/rgb.txt agrees with the table on every other name
// but the CSS ones (aqua, crimson, fuchsia, indigo, lime, olive, silver, teal, rebeccapurple)
// and the four X11 gives other values (gray, green, maroon, purple).
struct NameCase {
    // A lowercase name as the web platform spells it.
    std::string_view name;
    // Its red, green and blue bytes, compared whole with what named_colour returns.
    text::RgbBytes rgb;
};

// clang-format off
constexpr NameCase name_cases[] = {
    {"aliceblue",            {240, 248, 255}},
    {"darkgoldenrod",        {184, 134, 11}},
    {"gray",                 {128, 128, 128}},
    {"green",                {0, 128, 0}},
    {"lawngreen",            {124, 252, 0}},
    {"lightgoldenrodyellow", {250, 250, 210}},
    {"maroon",               {128, 0, 0}},
    {"mediumspringgreen",    {0, 250, 154}},
    {"papayawhip",           {255, 239, 213}},
    {"purple",               {128, 0, 128}},
    {"rebeccapurple",        {102, 51, 153}},
    {"yellowgreen",          {154, 205, 50}},
};
// clang-format on

TEST(CssColour, NamedColours)
{
    // The table must hold exactly 148 entries, so a name added or lost shows here even while every
    // sampled name still reads right.
    EXPECT_EQ(text::named_colours().size(), 148u);
    for (const NameCase& c : name_cases) {
        SCOPED_TRACE(c.name);
        // named_colour must return exactly the sampled bytes for each name; "rebeccapurple", for
        // one, must be 102, 51, 153.
        EXPECT_EQ(text::named_colour(c.name), c.rgb);
    }
    // Every name, in any letter case, reads as its colour, and no shorter text does.
    for (const text::NamedColour& named : text::named_colours()) {
        // The trace names the entry being checked by its table spelling.
        SCOPED_TRACE(named.name);
        // Subtracting 'a' and adding 'A' upper-cases a lowercase ASCII letter, turning "red" into
        // "RED"; this relies on every table name being lowercase letters only, since any other
        // byte would be shifted into some other character.
        std::string upper(named.name);
        for (char& ch : upper) {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
        // Both the table spelling and its upper-case form go through the whole reader, which must
        // match names regardless of ASCII letter case.
        for (const std::string& spelling : {std::string(named.name), upper}) {
            // Each spelling is read as a complete colour text, through the same path a typed
            // colour takes.
            const auto read = parse_css_colour(spelling);
            ASSERT_TRUE(std::holds_alternative<CssColour>(read));
            const CssColour& colour = std::get<CssColour>(read);
            // The values are doubles and the table's bytes are integers; each byte converts
            // exactly, so == holds only for the exact byte value.
            EXPECT_EQ(colour.values[0], named.rgb[0]);
            EXPECT_EQ(colour.values[1], named.rgb[1]);
            EXPECT_EQ(colour.values[2], named.rgb[2]);
        }
        // Dropping a name's first letter must leave no colour: "aliceblue" becomes "liceblue";
        // this would fail if dropping a name's first letter left another name.
        EXPECT_TRUE(std::holds_alternative<CssError>(parse_css_colour(named.name.substr(1))));
    }
}

// One row of refused_cases: a text that parse_css_colour must refuse, and the fault it must name.
struct RefusedCase {
    std::string_view text;
    // Where a text breaks more than one rule the row names the fault expected first:
    // "hsla(1,2,3,4,5)" must be wrong_type, so its bare 2 must be refused before its five values
    // are counted.
    CssFault fault;
};

// clang-format off
constexpr RefusedCase refused_cases[] = {
    // color-invalid-rgb.html
    {"rgb(none, none, none)",        CssFault::none_in_legacy},
    {"rgba(none, none, none, none)", CssFault::none_in_legacy},
    {"rgb(128, 0, none)",            CssFault::none_in_legacy},
    {"rgb(255, 255, 255, none)",     CssFault::none_in_legacy},
    {"rgb(10%, 50%, 0)",             CssFault::mixed_types},
    {"rgb(255, 50%, 0%)",            CssFault::mixed_types},
    {"rgb(0, 0 0)",                  CssFault::missing_comma},
    {"rgb(0 0, 0)",                  CssFault::comma_not_allowed},
    {"rgb(,0, 0, 0)",                CssFault::missing_value},
    {"rgb(0, 0, 0,)",                CssFault::missing_value},
    {"rgb(0, 0,, 0)",                CssFault::missing_value},
    {"rgb(0, 0, 0deg)",              CssFault::wrong_type},
    {"rgb(0, 0, light)",             CssFault::wrong_type},
    {"rgb()",                        CssFault::too_few_values},
    {"rgb(0)",                       CssFault::too_few_values},
    {"rgb(0, 0)",                    CssFault::too_few_values},
    {"rgb(0%)",                      CssFault::too_few_values},
    {"rgb(0%, 0%)",                  CssFault::too_few_values},
    {"rgba(10%, 50%, 0, 1)",         CssFault::mixed_types},
    {"rgba(255, 50%, 0%, 1)",        CssFault::mixed_types},
    {"rgba(0, 0, 0 0)",              CssFault::missing_comma},
    {"rgba(0, 0, 0, 0deg)",          CssFault::wrong_type},
    {"rgba(0, 0, 0, light)",         CssFault::wrong_type},
    {"rgba()",                       CssFault::too_few_values},
    {"rgba(0, 0, 0, 0, 0)",          CssFault::too_many_values},
    {"rgba(0%, 0%, 0%, 0%, 0%)",     CssFault::too_many_values},
    {"rgb(257, 0, 5 / 0)",           CssFault::slash_in_legacy},
    // color-invalid-hsl.html
    {"hsl(none, none, none)",        CssFault::none_in_legacy},
    {"hsl(none, 100%, 50%)",         CssFault::none_in_legacy},
    {"hsla(120, 100%, 50%, none)",   CssFault::none_in_legacy},
    {"hsl(10, 50%, 0)",              CssFault::wrong_type},
    {"hsl(50%, 50%, 0%)",            CssFault::wrong_type},
    {"hsl(0, 0% 0%)",                CssFault::missing_comma},
    {"hsl(0, 0%, light)",            CssFault::wrong_type},
    {"hsl()",                        CssFault::too_few_values},
    {"hsl(0, 0%)",                   CssFault::too_few_values},
    {"hsl(0, 50, 30%)",              CssFault::wrong_type},
    {"hsl(0, 50%, 30)",              CssFault::wrong_type},
    {"hsla(10, 50%, 0, 1)",          CssFault::wrong_type},
    {"hsla(0, 0% 0%, 1)",            CssFault::missing_comma},
    {"hsla(0, 0%, 0%, 1, 0%)",       CssFault::too_many_values},
    {"hsl(0, 50%, 30, 1)",           CssFault::wrong_type},
    // color-invalid-hwb.html
    {"hwba(120 30% 50%)",            CssFault::unknown_function},
    {"hwb(90deg, 50%, 50%)",         CssFault::comma_not_allowed},
    {"hwb(90, 50%, 50%, 0.2)",       CssFault::comma_not_allowed},
    // color-invalid-lab.html
    {"lab(0% 0 0 1)",                CssFault::too_many_values},
    {"oklab(0% 0 0 10%)",            CssFault::too_many_values},
    {"lab(0% 0 0deg)",               CssFault::wrong_type},
    {"oklab(0% 0% 0deg)",            CssFault::wrong_type},
    {"color(lab 20% 0 10 / 50%)",    CssFault::unknown_space},
    {"color(oklch 20% 0 10 / 50%)",  CssFault::unknown_space},
    {"lch(20% 10 10deg 10)",         CssFault::too_many_values},
    {"oklch(20% 10 10deg 10 / 0.5)", CssFault::too_many_values},
    // color-invalid-color-function.html
    {"color(srgb 0 0 0 0)",          CssFault::too_many_values},
    {"color(srgb-linear 0deg 0% 0)", CssFault::wrong_type},
    {"color(rec2020 0% 0 0 10%)",    CssFault::too_many_values},
    {"color(xyz 40% 0 0deg)",        CssFault::wrong_type},
    {"color(srgb 50% -200)",         CssFault::too_few_values},
    {"color(xyz-d50 1)",             CssFault::too_few_values},
    {"color(xyz-d65)",               CssFault::too_few_values},
    {"color(srgb 50% -200 / 0.5)",   CssFault::too_few_values},
    {"color(xyz / 50%)",             CssFault::too_few_values},
    {"color()",                      CssFault::unknown_space},
    {"color(banana 1 1 1)",          CssFault::unknown_space},
    {"color(displayp3 1 1 1)",       CssFault::unknown_space},
    {"color(1 1 1)",                 CssFault::unknown_space},
    {"color(srgb 1 1 1 1 1)",        CssFault::too_many_values},
    {"color(srgb 1 eggs 1)",         CssFault::wrong_type},
    {"color(srgb 1 1 1 / bacon)",    CssFault::wrong_type},
    {"color(srgb 1 1 1 / 1 cucumber)", CssFault::too_many_values},
    // color-invalid.html, color-invalid-hex-color.html, color-invalid-named-color.html
    {"auto",                         CssFault::unknown_name},
    {"123",                          CssFault::not_a_colour},
    {"#12",                          CssFault::hex_length},
    {"#123456789",                   CssFault::hex_length},
    {"rgb",                          CssFault::unknown_name},
    {"rgb(1)",                       CssFault::too_few_values},
    {"rgb(1,2,3,4,5)",               CssFault::too_many_values},
    {"hsla(1,2,3,4,5)",              CssFault::wrong_type},
    {"rgb(10%, 20, 30%)",            CssFault::mixed_types},
    {"rgba(-2, 300, 400%, -0.5)",    CssFault::mixed_types},
    {"#",                            CssFault::hex_length},
    {"#f",                           CssFault::hex_length},
    {"#ffg",                         CssFault::hex_digit},
    {"#fffg",                        CssFault::hex_digit},
    {"#fffff",                       CssFault::hex_length},
    {"#fffffff",                     CssFault::hex_length},
    {"#fffffffg",                    CssFault::hex_digit},
    {"",                             CssFault::empty},
    {" /* hey */\n",                 CssFault::empty},
    {"4",                            CssFault::not_a_colour},
    {"top",                          CssFault::unknown_name},
    {"current-Color",                CssFault::unknown_name},
    {"ransparent",                   CssFault::unknown_name},
    {"lightgoldenodyellow",          CssFault::unknown_name},
    {"blac\u212a",                   CssFault::unknown_name},  // the Kelvin sign, no ASCII K
    {"dar\u212ablue",                 CssFault::unknown_name},
    // Valid CSS that Tintora does not read: math functions, relative colours, colour spaces it
    // has no system for, colours only a page knows.
    {"rgb(calc(infinity), 0, 0)",    CssFault::math_function},
    {"lab(calc(50 * 3) 0 0)",        CssFault::math_function},
    {"hwb(90 20% 10% / calc(0 / 0))", CssFault::math_function},
    {"var(--accent)",                CssFault::math_function},
    {"color(var(--space) 1 1 1)",    CssFault::math_function},
    {"rgb(from red r g b)",          CssFault::relative_colour},
    {"color(from red srgb r g b)",   CssFault::relative_colour},
    {"color(a98-rgb 0 0 0)",         CssFault::unsupported_space},
    {"color(prophoto-rgb 0 0 0)",    CssFault::unsupported_space},
    {"color(display-p3-linear 0 0 0)", CssFault::unsupported_space},
    {"currentcolor",                 CssFault::page_colour},
    {"CanvasText",                   CssFault::page_colour},
    {"ThreeDFace",                   CssFault::page_colour},
    {"color-mix(in srgb, red, blue)", CssFault::unknown_function},
    {"alpha(from red / 0.5)",        CssFault::unknown_function},
    // Edges: numbers CSS does not write, whitespace CSS does not know, punctuation.
    {"rgb(5. 0 0)",                  CssFault::unexpected_token},
    {"rgb(1e 0 0)",                  CssFault::wrong_type},  // the dimension "1e"
    {"rgb(0x10 0 0)",                CssFault::wrong_type},
    {"rgb(1 2 3 / 0.5 / 1)",         CssFault::unexpected_token},
    {"rgb(0 0 0 /)",                 CssFault::missing_value},
    {"rgb(0 0 0 / ,)",               CssFault::missing_value},
    {"rgb(0 0 0, 1)",                CssFault::comma_not_allowed},
    {"rgb(0 0 0 / 1, 1)",            CssFault::comma_not_allowed},
    {"rgb(0, 0, 0 / 1)",             CssFault::slash_in_legacy},
    {"rgb(0, 0, 0, 1, 1)",           CssFault::too_many_values},
    {"rgb(0 0 0 0)",                 CssFault::too_many_values},
    {"rgb((1) 2 3)",                 CssFault::unexpected_token},
    {"rgb(1 2 3))",                  CssFault::trailing_text},
    {"rgb(#fff 0 0)",                CssFault::wrong_type},
    {"hsl(120 30% 50% !important)",  CssFault::unexpected_token},
    {"rgb/**/(1 2 3)",               CssFault::unknown_name},  // "rgb", then "(": no function
    {"rgb (1 2 3)",                  CssFault::unknown_name},
    {"red blue",                     CssFault::trailing_text},
    {"red;",                         CssFault::trailing_text},
    {"\vred",                        CssFault::not_a_colour},  // no whitespace to CSS
    {"red\v",                        CssFault::trailing_text},
    {"\xc2\xa0red",                  CssFault::not_a_colour},  // U+00A0, a no-break space
    {"red\xc2\xa0",                  CssFault::trailing_text},
    {"\xef\xbb\xbfred",              CssFault::unknown_name},  // U+FEFF can stand in a name
    {"re\xff" "d",                   CssFault::unknown_name},  // a byte that is no UTF-8
    {"rgb(\xff 0 0)",                CssFault::wrong_type},
    {"rgb(1 2 3",                    CssFault::unclosed_function},
    {"rgb(",                         CssFault::unclosed_function},
    {"color(",                       CssFault::unclosed_function},
    {"color(srgb",                   CssFault::unclosed_function},
    {"rgb(1 2 3 /",                  CssFault::unclosed_function},
    {"red /* to the end",            CssFault::unclosed_comment},
    {"rgb(1 2 /* 3)",                CssFault::unclosed_comment},
    {"/*",                           CssFault::unclosed_comment},
    {"\"red\"",                      CssFault::not_a_colour},
    {"none",                         CssFault::unknown_name},
    {"rgb(1 2 none%)",               CssFault::unexpected_token},  // none, then "%"
    {"hsl(120 30% 50% / none%)",     CssFault::unexpected_token},
    {"hsl(120 1turn 50%)",           CssFault::wrong_type},
    {"lch(50 20 20%)",               CssFault::wrong_type},
    {"lab(50 20 20px)",              CssFault::wrong_type},
};
// clang-format on

TEST(CssColour, RefusesWhatCssRefusesAndSaysWhy)
{
    // Every row must be refused, with exactly its fault and with a span that stays inside its
    // text.
    for (const RefusedCase& c : refused_cases) {
        // Quoted and escaped, since many refused rows hold raw bytes such as \xff, \v or a
        // no-break space.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const auto read = parse_css_colour(c.text);
        // A row that reads as a colour ends the test here.
        ASSERT_TRUE(std::holds_alternative<CssError>(read));
        const CssError& e = std::get<CssError>(read);
        // On a wrong fault, the row's message from css_fault_message is printed alongside, which
        // names the character where the reader stopped.
        EXPECT_EQ(e.fault, c.fault) << text::css_fault_message(e, c.text);
        // The fault's span, at plus length, must not reach past the text's size; for the empty
        // text both must be 0.
        EXPECT_LE(e.at + e.length, c.text.size());
    }
}

TEST(CssColour, RefusesNulsAsCssReadsThem)
{
    // CSS reads a NUL as U+FFFD, which can stand in a name: nowhere in a colour but a comment.
    struct NulCase {
        std::string_view text;
        // Whether the whole text must read as a colour.
        bool valid;
    };
    // The sv suffix keeps each NUL inside the view, where a plain literal turned into a
    // string_view would end at its first NUL; "#ff\0000" holds "#ff", a NUL and "0", since an
    // octal escape takes at most three digits.
    const NulCase cases[] = {
        {"re\0d"sv, false},        {"red\0"sv, false},    {"\0red"sv, false},
        {"rgb(0\0 0 0)"sv, false}, {"#ff\0000"sv, false}, {"rgb(0 0 0)/*\0*/"sv, true},
    };
    // Only the NUL inside a comment leaves the text a colour; a NUL inside a name, a number, a hex
    // colour or after the colour is refused.
    for (const NulCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // Only the alternative is checked, so for a refused row any fault passes.
        EXPECT_EQ(std::holds_alternative<CssColour>(parse_css_colour(c.text)), c.valid);
    }
}

TEST(CssColour, ReadsAMegabyteOfTextInOnePass)
{
    // 1 << 20 is 1,048,576 bytes, the length of each filler string.
    constexpr std::size_t megabyte = 1 << 20;
    const std::string blanks(megabyte, ' ');
    const std::string digits(megabyte, '9');
    const std::string zeros(megabyte, '0');
    // Built at run time, since each text holds a megabyte.
    struct BigCase {
        std::string text;
        // Whether the text must read; a text that must be refused is checked only for the length
        // of its message.
        bool valid;
        // The expected first value, read only for rows that must read.
        double first;  // the first value, if valid
    };
    // Each text puts a megabyte in one place: blanks around a name or an alpha, a number of a
    // million digits, a million hex digits, a million nested "(", an unclosed comment or a
    // million-letter name; the million nines before e-1048576 make 0.999…9, whose nearest double
    // is 1.
    const BigCase cases[] = {
        {"red" + blanks, true, 255},
        {blanks + "red", true, 255},
        {blanks, false, 0},
        {"rgb(" + digits + " 0 0)", true, 255},                                  // clamped
        {"lab(" + digits + "e-" + std::to_string(megabyte) + " 0 0)", true, 1},  // 1 - 10^-1048576
        {"color(srgb 0." + zeros + "1 0 0)", true, 0},  // below the doubles
        {"#" + std::string(megabyte, 'f'), false, 0},
        {"rgb(" + std::string(megabyte, '(') + ")", false, 0},
        {"/*" + blanks, false, 0},
        {std::string(megabyte, 'x'), false, 0},
        {"rgb(1 2 3 /" + blanks + "0.5" + blanks + ")", true, 1},
    };
    // Each text, valid or not, goes through the reader once.
    for (const BigCase& c : cases) {
        // Only the first 24 characters go into the trace, so a failure does not print a megabyte.
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 24)));
        const auto read = parse_css_colour(c.text);
        if (c.valid) {
            ASSERT_TRUE(std::holds_alternative<CssColour>(read));
            // The first value alone tells a clamped 255 or a rounded 1 or 0 from a wrong read.
            EXPECT_EQ(std::get<CssColour>(read).values[0], c.first);
        } else if (const CssError* e = std::get_if<CssError>(&read)) {
            // A refused text must still give a message of at most 4000 bytes, although its text is
            // a megabyte and the messages quote the text they refuse, as message_cases shows.
            EXPECT_LE(text::css_fault_message(*e, c.text).size(), 4000u);  // the text cut short
        }
    }
    // A million digits after the point still round once: 1.000…0001 (the 1 a million places
    // down) is 1 as a double, and a million digits that end on a midpoint tie round as the
    // digits after it say.
    const auto long_second = parse_css_colour("lab(50 1." + zeros + "1 0)");
    // Each read is asserted before std::get, which would throw on the error alternative.
    ASSERT_TRUE(std::holds_alternative<CssColour>(long_second));
    EXPECT_EQ(std::get<CssColour>(long_second).values[1], 1.0);
    // 9007199254740993 is 2^53 + 1, halfway between the doubles 2^53 and 2^53 + 2: with only zeros
    // after it the tie goes to the even 2^53, while a 1 a million places down puts it above the
    // midpoint, so it must round up to 2^53 + 2; a reader that dropped digits past some count
    // would give 2^53 for both.
    const auto tie = parse_css_colour("color(srgb 9007199254740993." + zeros + " 0 0)");
    const auto above_tie = parse_css_colour("color(srgb 9007199254740993." + zeros + "1 0 0)");
    ASSERT_TRUE(std::holds_alternative<CssColour>(tie));
    ASSERT_TRUE(std::holds_alternative<CssColour>(above_tie));
    EXPECT_EQ(std::get<CssColour>(tie).values[0], 9007199254740992.0);  // ties to even
    EXPECT_EQ(std::get<CssColour>(above_tie).values[0], 9007199254740994.0);
}

// One row of message_cases: a refused text and the exact message css_fault_message must give for
// it.
struct MessageCase {
    std::string_view text;
    std::string_view message;
};

// clang-format off
constexpr MessageCase message_cases[] = {
    {"", R"m(CSS colour is empty: "")m"},
    {" /**/ ", R"m(CSS colour has nothing but whitespace and comments: " /**/ ")m"},
    {"red /* x", R"m(CSS colour has a comment at character 5 that "*/" does not close: "red /* x")m"},
    {"12", R"m(CSS colour cannot begin with "12" at character 1: a colour is a name, "#" and hex digits, or a function: "12")m"},
    {"auto", R"m(CSS colour: unknown colour name "auto" at character 1: "auto")m"},
    {"currentColor", R"m(CSS colour: "currentColor" at character 1 is a colour only a page gives a value: "currentColor")m"},
    {"#ffg", R"m(CSS colour: "#ffg" at character 1 has a character that is not a hex digit: "#ffg")m"},
    {"#ff80f", R"m(CSS colour: "#ff80f" at character 1 has 5 hex digits, not 3, 4, 6 or 8: "#ff80f")m"},
    {"hwba(1 2 3)", R"m(CSS colour: "hwba(" at character 1 is no colour function of CSS Color 4: "hwba(1 2 3)")m"},
    {"rgb(calc(1) 2 3)", R"m(CSS colour: "calc(" at character 5 computes a value, and Tintora reads values only as numbers written out: "rgb(calc(1) 2 3)")m"},
    {"rgb(from red r g b)", R"m(CSS colour: "from" at character 5 begins a relative colour, which Tintora does not read: "rgb(from red r g b)")m"},
    {"color(banana 1 1 1)", R"m(CSS colour: color() needs a colour space, and "banana" at character 7 is none: "color(banana 1 1 1)")m"},
    {"color(a98-rgb 1 1 1)", R"m(CSS colour: colour space "a98-rgb" at character 7 is not one Tintora reads (srgb, srgb-linear, display-p3, rec2020, xyz, xyz-d50 and xyz-d65 are): "color(a98-rgb 1 1 1)")m"},
    {"rgb(0 0 0deg)", R"m(CSS colour: value 3 of rgb() is "0deg" at character 9, where it takes a number, a percentage or none: "rgb(0 0 0deg)")m"},
    {"hsl(1%, 2%, 3%)", R"m(CSS colour: value 1 of hsl() is "1%" at character 5, where it takes a number, an angle (deg, grad, rad, turn) or none: "hsl(1%, 2%, 3%)")m"},
    {"hsl(0, 50, 30%)", R"m(CSS colour: value 2 of hsl() with commas is "50" at character 8, where it takes a percentage: "hsl(0, 50, 30%)")m"},
    {"rgb(1, 2%, 3)", R"m(CSS colour: value 2 of rgb() with commas is "2%" at character 8, where it takes three numbers or three percentages: "rgb(1, 2%, 3)")m"},
    {"rgb(1, none, 3)", R"m(CSS colour: value 2 of rgb() is none at character 8, which rgb() with commas does not take: "rgb(1, none, 3)")m"},
    {"lab(1, 2, 3)", R"m(CSS colour: a comma at character 6 in lab(), which separates its values by spaces: "lab(1, 2, 3)")m"},
    {"rgb(1 2, 3)", R"m(CSS colour: a comma at character 8 in rgb() after values separated by spaces, not commas: "rgb(1 2, 3)")m"},
    {"rgb(1, 2 3)", R"m(CSS colour: "3" at character 10 follows a value without a comma, which rgb() with commas takes between values: "rgb(1, 2 3)")m"},
    {"rgb(1, 2, 3 / 1)", R"m(CSS colour: "/" at character 13 in rgb() with commas, which takes a comma before the alpha: "rgb(1, 2, 3 / 1)")m"},
    {"rgb(1 2 3 /)", R"m(CSS colour: ")" at character 12 stands where the alpha of rgb() belongs: "rgb(1 2 3 /)")m"},
    {"rgb(1 2)", R"m(CSS colour: rgb() ends at character 8 after 2 values, where it takes 3: "rgb(1 2)")m"},
    {"lch(1 2 3 4)", R"m(CSS colour: "4" at character 11 is more than lch() takes: 3 values, then "/" and an alpha: "lch(1 2 3 4)")m"},
    {"rgb(1 2 3", R"m(CSS colour ends before ")" closes rgb(): "rgb(1 2 3")m"},
    {"rgb(1 ! 3)", R"m(CSS colour: unexpected "!" at character 7 in rgb(): "rgb(1 ! 3)")m"},
    {"red blue", R"m(CSS colour: more text after the colour, "blue" at character 5: "red blue")m"},
    {"\xc3\xa9 red", R"m(CSS colour: unknown colour name "é" at character 1: "é red")m"},
    {"/* \xc3\xa9 */ x", R"m(CSS colour: unknown colour name "x" at character 9: "/* é */ x")m"},
};
// clang-format on

TEST(CssColour, EveryFaultHasItsMessage)
{
    // One flag per CssFault, sized by trailing_text; this holds only if trailing_text is the
    // largest fault value and the values run from 0 without gaps, since each slot must end up set.
    std::array<bool, static_cast<std::size_t>(CssFault::trailing_text) + 1> seen{};
    // Every row must be refused, and its message must match exactly.
    for (const MessageCase& c : message_cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const auto read = parse_css_colour(c.text);
        ASSERT_TRUE(std::holds_alternative<CssError>(read));
        const CssError& e = std::get<CssError>(read);
        // The slot is set from the fault the reader gave, not from anything written in the row.
        seen[static_cast<std::size_t>(e.fault)] = true;
        // The message must match byte for byte: its wording, its quotes, its character position
        // and the quoted text.
        EXPECT_EQ(text::css_fault_message(e, c.text), c.message);
    }
    // Every fault must have come from at least one row, so a fault added to CssFault without a
    // message case fails here.
    for (std::size_t f = 0; f < seen.size(); ++f) {
        EXPECT_TRUE(seen[f]) << "no message case for fault " << f;
    }
}

}  // namespace
}  // namespace tintora
