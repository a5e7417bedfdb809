#pragma once

#include "colorimetry/chromaticity.hpp"
#include "conversion/triple.hpp"
#include "text/hex_colour.hpp"

#include <optional>
#include <span>
#include <string>

namespace tintora::conversion {

// u′ and v′ of the working XYZ, each times 100 (shown for a L*u*v* or LCh(uv) target).
struct UvPrime100 {
    double u;
    double v;
};

// What one conversion shows.
struct CycleResult {
    Triple target;                 // K2, L2, M2 in the units of the target system
    std::optional<UvPrime100> uv;  // present only for a L*u*v* or LCh(uv) target
    Triple rgb;                    // the working sRGB after the gamut fit, 0 to 1
    bool fitted;                   // whether the gamut fit changed rgb; false if xyz is not finite
    text::RgbBytes sample;         // the sample colour's bytes, from rgb
    double dw;                     // dominant wavelength in nm; negative: complementary;
                                   // nan for greys, black and an XYZ that is not finite
    double purity;                 // excitation purity along the same ray; nan with dw
    colorimetry::Chromaticity xy;  // of the unfitted working XYZ; nan for black

    // The sample colour as text, "#rrggbb", lowercase.
    [[nodiscard]] std::string sample_color() const { return text::hex_colour_text(sample); }
};

// Shifts and then scales an encoded sRGB triple into 0 to 1: if the smallest component is below
// 0 it is subtracted from all three; then if the largest is above 1 all three are divided by it.
// Returns whether anything changed.
bool gamut_fit(Triple& rgb) noexcept;

// The sample colour's bytes of an sRGB triple 0 to 1: each component times 255, its fraction cut
// off. Defined for every input: a non-finite component counts as 0 and the product is clamped
// to 0 to 255.
text::RgbBytes sample_bytes(const Triple& rgb) noexcept;

// The sample colour's text, "#rrggbb", of those bytes.
std::string sample_color(const Triple& rgb);

// One conversion of the source triple (k1, l1, m1) in system `source` into system `target`
// (both 1 to 9): the working colour, the gamut fit, the target triple, the sample colour and the
// dominant wavelength. Every input gives a result; IEEE arithmetic decides what divisions by
// zero give. A system number outside 1 to 9 is taken as RGB.
//
// A LCh source is taken to its L*a*b* or L*u*v* first and goes on as that system; a LCh target is
// the polar form of the L*a*b* or L*u*v* target. Between a system and its own polar form, as for
// a target equal to the source, only the coordinates change: nothing goes through XYZ.
CycleResult run_cycle(int source, int target, double k1, double l1, double m1);

// The target triple of run_cycle, bit for bit, computed with nothing that it does not need: no
// sample colour, no dominant wavelength, no u′ and v′; for a XYZ, Yxy, L*a*b*, L*u*v* or LCh
// target only the XYZ side of the working colour, for a RGB, CMY or HSV target only the sRGB side
// and its gamut fit.
Triple target_values(int source, int target, const Triple& values) noexcept;

// The same over arrays: out[i] is target_values(source, target, in[i]), for `out` as long as `in`
// and either `in` itself or apart from it.
void target_values(int source, int target, std::span<const Triple> in,
                   std::span<Triple> out) noexcept;

// The same without looking for the dominant wavelength: dw and purity are nan, every other
// result is run_cycle's.
CycleResult convert_colour(int source, int target, double k1, double l1, double m1);

}  // namespace tintora::conversion
