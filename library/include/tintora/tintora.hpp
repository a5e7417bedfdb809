#pragma once

// Tintora's exact colour conversions for other programs: the colour systems of tintora-convert
// (the desktop program's seven and the two LCh forms), under the D65 white of the CIE 1931 2°
// observer, with the results those programs show, bit for bit; the dominant wavelength; and the
// colour differences.
//
//     #include <tintora/tintora.hpp>
//
//     const tintora::Conversion c =
//         tintora::convert(tintora::System::hsv, tintora::System::rgb, {30, 100, 100});
//     // c.target is {255, 127.5, 0}; c.hex is "#ff7f00";
//     // tintora::format_value(c.dominant_wavelength, 1) is "590.9"
//
// CMake: find_package(Tintora 1.0) and link Tintora::tintora (the shared library,
// libtintora.so.1) or Tintora::tintora_static. Elsewhere: pkg-config tintora (--static for the
// archive). The header needs C++20; the library needs nothing but the C++ standard library.
//
// Errors. A System outside the enumeration, decimals outside 0 to 17 and arrays of unequal length
// throw std::invalid_argument, with a message that names the argument; the calls that can say so
// are marked "Throws" below. Every other call is noexcept. The calls over arrays may also throw
// std::system_error where a thread cannot be started, and the calls that return a std::string
// std::bad_alloc.
//
// Arithmetic. Everything is IEEE double arithmetic as the programs do it, rounded as the formulas
// are written (no fused multiply-adds), so the results are the programs' to the last bit. No
// range test is made unless in_range is called; a value outside its range is converted as it
// stands, and a division by zero gives what IEEE arithmetic gives (inf or nan), never an error.
// nan in, nan out.
//
// The white's round trip. The way back from XYZ, L*a*b* and L*u*v* to RGB (the programs' own
// inverse converters) uses the rounded constants that the programs have always shown: the white
// Xn = 95.047, Yn = 100, Zn = 108.883 and a rounded XYZ-to-sRGB matrix. So a white does not come
// back as white exactly: convert(System::lab, System::rgb, {100, 0, 0}).target is about
// {255, 254.9907, 254.9503}, whose R above 255 (before the fit) is moved into the gamut, and
// whose sample is "#fffefe" with `fitted` true. docs/how-it-computes.md ("The source side: the
// white's round trip") gives the constants and why they stay.

// C++20 or later, said before anything of the header can fail in an older standard, and the rest
// left out so that this is the one error. __cplusplus is 202002L under -std=c++20 with GCC 11 or
// later and clang 10 or later (202100L and 202101L under -std=c++2b with GCC 12 and clang 14);
// 201703L under -std=c++17 and GCC 12's default (gnu++17), 201402L under clang 14's default.
// pkg-config --cflags tintora gives -std=c++20, and CMake's Tintora::tintora asks for C++20.
#if __cplusplus < 202002L
#error "tintora/tintora.hpp needs C++20 or later: compile with -std=c++20"
#else

#include "tintora/version.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The library is built with libstdc++ and its C++11 std::string (Debian's default), which
// Conversion holds: a program built for another string layout would link and then read the
// string wrongly. (Another standard library, such as the WebAssembly's libc++, names its string
// otherwise, so that a mismatch cannot link; the WebAssembly is built with the library whole.)
#if defined(__GLIBCXX__) && (!defined(_GLIBCXX_USE_CXX11_ABI) || !_GLIBCXX_USE_CXX11_ABI)
#error "Tintora needs libstdc++ with _GLIBCXX_USE_CXX11_ABI=1, as the library was built"
#endif

#if defined(__GNUC__)
#define TINTORA_API [[gnu::visibility("default")]]
#else
#define TINTORA_API
#endif

namespace tintora {
// The names of interface version 1. A later version that changes them is another inline
// namespace, so that a program built against this one cannot link to it by mistake.
inline namespace v1 {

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
[[nodiscard]] TINTORA_API std::optional<System> system_from_name(std::string_view name) noexcept;

// The system's name as the programs show it: "RGB", "L*a*b*", ... Throws for a system outside
// the enumeration.
[[nodiscard]] TINTORA_API std::string_view system_name(System system);

// The names of the system's three values, in order: "R", "G", "B"; "L*", "a*", "b*"; "L*", "C*",
// "h"; ... Throws for a system outside the enumeration.
[[nodiscard]] TINTORA_API std::array<std::string_view, 3> value_names(System system);

// The range test that the programs apply to a colour before they convert it: each value within
// its system's bounds, bounds included (RGB and CMY 0 to 255; XYZ and Yxy 0 to 100; L*a*b* L*
// 0 to 100, a* and b* -128 to 127; L*u*v* L* 0 to 100, u* and v* -100 to 100; HSV H 0 to 360,
// S and V 0 to 100; the LCh forms L* 0 to 100, C* 0 to 200, h 0 to 360). nan and the
// infinities fail. Throws for a system outside the enumeration.
[[nodiscard]] TINTORA_API bool in_range(System system, std::array<double, 3> values);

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
    // The same as text, "#rrggbb" in lowercase (hex_text(sample)).
    std::string hex;
    // The CIE dominant wavelength in nm; negative for a purple (its complementary wavelength);
    // nan for greys, black and a colour whose XYZ is not finite.
    double dominant_wavelength;
    // The excitation purity along the same ray; nan with the wavelength.
    double purity;
    // Whether the colour had to be moved into the sRGB gamut.
    bool fitted;
};

// Converts a colour given in `source` into `target`, with everything the programs show of it.
// Throws for a system outside the enumeration (and std::bad_alloc).
[[nodiscard]] TINTORA_API Conversion convert(System source, System target,
                                             std::array<double, 3> values);

// Converts many colours from `source` into `target`: out[i] is convert(source, target,
// in[i]).target, bit for bit, and nothing else is computed (no sample colour, no text, no
// dominant wavelength, no u′ and v′; only the half of the way through XYZ or sRGB that the target
// needs) and nothing is allocated. `out` may be `in` itself, but not overlap it otherwise. The
// work is split over `threads` threads (0: one for each processor), never more than one for
// 16,384 colours. Throws for a system outside the enumeration and for `in` and `out` of unequal
// length (and std::system_error).
TINTORA_API void convert_many(System source, System target,
                              std::span<const std::array<double, 3>> in,
                              std::span<std::array<double, 3>> out, unsigned threads = 1);

// The dominant wavelength of a colour and its excitation purity (CIE 015:2018, 9.1), for the
// D65 white, on the spectral locus of the CIE 1931 2° observer from 360 to 700 nm closed by the
// line of purples.
struct Wavelength {
    // In nm; negative for a purple: its complementary wavelength. nan for the white and greys
    // within 1e-9 of it, and for a chromaticity that is not finite.
    double nanometres;
    // The distance from the white to the colour over that from the white to the locus (or the
    // line of purples) along the same ray; above 1 outside the locus; nan with the wavelength.
    double purity;
};

// The dominant wavelength of the CIE 1931 chromaticity (x, y): for a colour whose XYZ is finite,
// the numbers that convert gives for it, bit for bit, where x = X/(X + Y + Z) and
// y = Y/(X + Y + Z) as that conversion computes them (for a Yxy colour, x and y as typed over
// 100 are not always those doubles).
[[nodiscard]] TINTORA_API Wavelength dominant_wavelength(double x, double y) noexcept;

// The three bytes of a hex colour, as tintora-convert's HEX source reads it: "#rrggbb",
// "rrggbb", "#rgb" or "rgb" ("#f80" is "#ff8800"), hex digits in either letter case, and nothing
// else (no blanks, no "0x", no alpha); nothing for any other text.
[[nodiscard]] TINTORA_API std::optional<std::array<std::uint8_t, 3>>
parse_hex(std::string_view text) noexcept;

// "#rrggbb" of three bytes, lowercase, as the programs show a sample colour.
[[nodiscard]] TINTORA_API std::string hex_text(std::array<std::uint8_t, 3> rgb);

// A colour in CIE 1976 L*a*b*, relative to D65: what the colour differences take. A colour of
// another system gets there with convert(source, System::lab, values).target.
struct Lab {
    double l;  // L*
    double a;  // a*
    double b;  // b*
};

// How far apart two colours are:
//   delta_e_76    CIE76, the distance in L*a*b*;
//   delta_e_94    CIE94 with the graphic-arts weights (kL = 1, K1 = 0.045, K2 = 0.015), the
//                 first colour the reference (swapping the two changes the result);
//   delta_e_2000  CIEDE2000 (CIE 142-2001) with kL = kC = kH = 1, as Sharma, Wu and Dalal (2005)
//                 give it step by step, the same either way round; hues exactly 180° apart
//                 (a* and b* exactly opposite) count as the short way round, and hues within a
//                 rounding error of 180° apart go the way round that they lie, decided exactly.
// Any finite values are taken: a difference within the doubles comes out as that double, however
// large the values (no intermediate overflow), and one beyond them as inf. A colour with nan in it
// gives nan; one with an infinite value (and no nan) gives inf.
[[nodiscard]] TINTORA_API double delta_e_76(Lab reference, Lab sample) noexcept;
[[nodiscard]] TINTORA_API double delta_e_94(Lab reference, Lab sample) noexcept;
[[nodiscard]] TINTORA_API double delta_e_2000(Lab first, Lab second) noexcept;

// The same over arrays: out[i] is the difference of first[i] and second[i], split over `threads`
// threads as convert_many splits its work. Throws for arrays of unequal length (and
// std::system_error).
TINTORA_API void delta_e_76(std::span<const Lab> reference, std::span<const Lab> sample,
                            std::span<double> out, unsigned threads = 1);
TINTORA_API void delta_e_94(std::span<const Lab> reference, std::span<const Lab> sample,
                            std::span<double> out, unsigned threads = 1);
TINTORA_API void delta_e_2000(std::span<const Lab> first, std::span<const Lab> second,
                              std::span<double> out, unsigned threads = 1);

// A value as the programs display it: fixed-point text with `decimals` decimals, correctly
// rounded from the double, so that a small negative value shows as "-0.00"; nan is "nan" and
// the infinities "inf" and "-inf". The programs show two decimals, one for the dominant
// wavelength and four for the purity and the colour differences. Throws for decimals outside
// 0 to 17 (and std::bad_alloc).
[[nodiscard]] TINTORA_API std::string format_value(double value, int decimals);

// The version of the library that the program runs with, such as "1.0.0"; `version` (in
// tintora/version.hpp) is that of the header it was built with.
[[nodiscard]] TINTORA_API std::string_view library_version() noexcept;

}  // namespace v1
}  // namespace tintora

#endif  // C++20 or later
