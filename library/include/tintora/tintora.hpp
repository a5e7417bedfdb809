#pragma once

// Tintora's exact colour conversions for other programs: the colour systems of tintora-convert
// (the desktop program's seven and the two LCh forms), under the D65 white of the CIE 1931 2°
// observer, with the results those programs show, bit for bit; and the colour differences.
//
//     #include <tintora/tintora.hpp>
//
//     const tintora::Conversion c =
//         tintora::convert(tintora::System::hsv, tintora::System::rgb, {30, 100, 100});
//     // c.target is {255, 127.5, 0}; c.hex is "#ff7f00";
//     // tintora::format_value(c.dominant_wavelength, 1) is "590.9"
//
// CMake: find_package(Tintora) and link Tintora::tintora. Elsewhere: pkg-config tintora. The
// header needs C++17 or later; the library is static and needs nothing but the C++ standard
// library.

#include "tintora/version.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintora {

// The colour systems, numbered as tintora-convert numbers them. Values are given and returned
// in each system's units:
//   rgb  R, G, B      encoded sRGB (IEC 61966-2-1), 0 to 255, fractions allowed
//   cmy  C, M, Y      255 - R, 255 - G, 255 - B
//   xyz  X, Y, Z      CIE XYZ, the white's Y at 100
//   yxy  Y, x, y      Y 0 to 100, then the chromaticity x and y each times 100
//   lab  L*, a*, b*   CIE 1976 L*a*b*, relative to D65
//   luv  L*, u*, v*   CIE 1976 L*u*v*, relative to D65
//   hsv  H, S, V      hue in degrees, saturation and value in percent
//   lch_ab  L*, C*, h  the polar form of L*a*b*: chroma and hue in degrees, 0 to below 360
//                      (format_value(h, 2) of a hue just below 360 is "360.00")
//   lch_uv  L*, C*, h  the polar form of L*u*v*
// A colour given in a polar form is taken to its L*a*b* or L*u*v* first; a polar target is the
// polar form of the L*a*b* or L*u*v* target. Between a system and its own polar form only the
// coordinates change. A grey has no hue: a chroma below 1e-9 (what rounding leaves of a grey's
// a* and b*) shows the hue 0.
enum class System { rgb = 1, cmy, xyz, yxy, lab, luv, hsv, lch_ab, lch_uv };

// The system a name gives, in any letter case: "RGB", "CMY", "XYZ", "Yxy", "L*a*b*" or "Lab",
// "L*u*v*" or "Luv", "HSV", "LCh(ab)", "LChab" or "LCh", "LCh(uv)" or "LChuv", or a number "1" to
// "9"; every spelling tintora-convert accepts, and nothing else (no blanks around, no prefixes).
std::optional<System> system_from_name(std::string_view name) noexcept;

// The system's name as the programs show it: "RGB", "L*a*b*", ...
std::string_view system_name(System system) noexcept;

// The names of the system's three values, in order: "R", "G", "B"; "L*", "a*", "b*"; "L*", "C*",
// "h"; ...
std::array<std::string_view, 3> value_names(System system) noexcept;

// The range test that the programs apply to a colour before they convert it: each value within
// its system's bounds, bounds included (RGB and CMY 0 to 255; XYZ and Yxy 0 to 100; L*a*b* L*
// 0 to 100, a* and b* -128 to 127; L*u*v* L* 0 to 100, u* and v* -100 to 100; HSV H 0 to 360,
// S and V 0 to 100; the LCh forms L* 0 to 100, C* 0 to 200, h 0 to 360). nan and the
// infinities fail, as does a system outside the enumeration.
bool in_range(System system, std::array<double, 3> values) noexcept;

// What one conversion gives.
struct Conversion {
    // In the target system's units. A target equal to the source gives the values unchanged.
    std::array<double, 3> target;
    // u′ and v′ of the colour, each times 100, for a L*u*v* or LCh(uv) target only.
    std::optional<std::array<double, 2>> uv_prime;
    // The sample colour: the colour moved into the sRGB gamut if it lay outside (shifted so
    // that its smallest component is 0, then scaled so that its largest is 1), each component
    // times 255 with its fraction cut off.
    std::array<std::uint8_t, 3> sample;
    // The same as text, "#rrggbb" in lowercase.
    std::string hex;
    // The CIE dominant wavelength in nm; negative for a purple (its complementary wavelength);
    // nan for greys, black and a colour whose XYZ is not finite.
    double dominant_wavelength;
    // The excitation purity along the same ray; nan with the wavelength.
    double purity;
    // Whether the colour had to be moved into the sRGB gamut.
    bool fitted;
};

// Converts a colour given in `source` into `target`. No range test is made (call in_range
// first to refuse what the programs refuse); every input gives a result, with IEEE arithmetic
// deciding what a division by zero gives.
Conversion convert(System source, System target, std::array<double, 3> values);

// How far apart two colours given in CIE 1976 L*a*b* are (take a colour of another system there
// with convert(source, System::lab, values).target):
//   delta_e_76    CIE76, the distance in L*a*b*;
//   delta_e_94    CIE94 with the graphic-arts weights (kL = 1, K1 = 0.045, K2 = 0.015), the
//                 first colour the reference (swapping the two changes the result);
//   delta_e_2000  CIEDE2000 (CIE 142-2001) with kL = kC = kH = 1, as Sharma, Wu and Dalal (2005)
//                 give it step by step, the same either way round; hues exactly 180° apart
//                 (a* and b* exactly opposite) count as the short way round.
// Any finite values are taken: a difference within the doubles comes out as that double, however
// large the values (no intermediate overflow), and one beyond them as inf. A colour with nan in it
// gives nan; one with an infinite value (and no nan) gives inf.
double delta_e_76(std::array<double, 3> reference, std::array<double, 3> sample) noexcept;
double delta_e_94(std::array<double, 3> reference, std::array<double, 3> sample) noexcept;
double delta_e_2000(std::array<double, 3> first, std::array<double, 3> second) noexcept;

// A value as the programs display it: fixed-point text with `decimals` decimals (0 to 17),
// correctly rounded from the double, so that a small negative value shows as "-0.00"; nan is
// "nan" and the infinities "inf" and "-inf". The programs show two decimals, one for the
// dominant wavelength and four for the purity and the colour differences.
std::string format_value(double value, int decimals);

}  // namespace tintora
