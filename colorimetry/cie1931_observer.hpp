#pragma once

#include "colorimetry/chromaticity.hpp"

#include <iterator>

// CIE 1931 2° standard colorimetric observer: colour-matching functions from 360 nm to 830 nm
// in 1 nm steps (CIE 015:2018; CIE data set DOI 10.25039/CIE.DS.xvudnb9b). The numbers live only
// in data/cie1931_2deg_cmf_1nm.csv; the build turns that file into cie1931_cmf.inc.
namespace tintora::colorimetry {

struct CmfSample {
    int nm;
    double xbar;
    double ybar;
    double zbar;
};

inline constexpr CmfSample cie1931_cmf[] = {
//   nm   x̄               ȳ               z̄
#include "cie1931_cmf.inc"
};

inline constexpr int cie1931_first_nm = 360;
inline constexpr int cie1931_last_nm = 830;

static_assert(std::size(cie1931_cmf) == 471);
static_assert(cie1931_cmf[0].nm == cie1931_first_nm && cie1931_cmf[470].nm == cie1931_last_nm);
static_assert(cie1931_cmf[555 - cie1931_first_nm].ybar == 1.0);

// The colour-matching functions at a wavelength of the table, 360 to 830 nm.
constexpr const CmfSample& cmf_at(int nm)
{
    return cie1931_cmf[nm - cie1931_first_nm];
}

// The chromaticity of the spectral colour at a wavelength of the table: a point of the spectral
// locus, x = x̄/(x̄ + ȳ + z̄), y = ȳ/(x̄ + ȳ + z̄).
constexpr Chromaticity spectral_xy(int nm)
{
    const CmfSample& s = cmf_at(nm);
    return xyz_to_xy({s.xbar, s.ybar, s.zbar});
}

}  // namespace tintora::colorimetry
