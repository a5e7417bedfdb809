#pragma once

#include "colorimetry/chromaticity.hpp"

namespace tintora::colorimetry {

// The CIE dominant wavelength of a colour and what comes with it (CIE 015:2018, 9.1).
struct DominantWavelength {
    // In nanometres. Negative for a purple: its complementary wavelength, where the ray from the
    // colour through the white meets the spectral locus. nan for black, greys and non-finite
    // chromaticities.
    double wavelength_nm;
    // Excitation purity: the distance from the white to the colour over the distance from the
    // white to where the ray through the colour meets the spectral locus, or the line of purples
    // for a purple. Above 1 for chromaticities outside the locus; nan with the wavelength.
    double purity;
    // Where the ray from the white through the colour meets the locus or the line of purples.
    Chromaticity boundary;
};

// The ends of the spectral locus that the dominant wavelength is taken on (see below).
inline constexpr int locus_first_nm = 360;
inline constexpr int locus_last_nm = 700;

// The spectral locus taken is that of the CIE 1931 2° observer from 360 nm to 700 nm, closed by
// the line of purples from 700 nm back to 360 nm. The ray from the white through the colour meets
// it once; between two 1 nm samples the wavelength is interpolated linearly along the chord.
// A colour within a tiny tolerance of the white (every R = G = B grey) counts as grey.
//
// For the D65 white the crossing is found through the directions of the locus samples as seen
// from the white, which turn monotonically with wavelength: a table of buckets of equal width over
// those directions leads from the colour's direction to its chord in a step or two. Any other
// white is served by a scan of all chords.
DominantWavelength dominant_wavelength(Chromaticity colour, Chromaticity white) noexcept;

// The same by testing every chord of the locus in turn; for whites other than D65 and as an
// independent check of the bucket index.
DominantWavelength dominant_wavelength_by_scan(Chromaticity colour, Chromaticity white) noexcept;

// How close (in x and in y) a chromaticity must be to the white to count as grey.
inline constexpr double grey_tolerance = 1e-9;

}  // namespace tintora::colorimetry
