#pragma once

#include "cli/requests/difference.hpp"
#include "cli/requests/request.hpp"
#include "conversion/cycle.hpp"

#include <string>

namespace tintora::cli {

// What the result window shows for one conversion, as lines of text, plus the excitation
// purity and whether the colour was fitted into the sRGB gamut:
//   Original System = RGB
//   R = 255.00
//   ...
//   Target System = L*u*v*
//   L* = ...
//   u' = 19.78          (target L*u*v* only)
//   v' = 46.83
//   HEX = #ff8000
//   Dominant Wavelength = 591.2 nm
//   Excitation Purity = 0.9967
//   Fitted into sRGB = no
std::string result_text(const Request& request, const conversion::CycleResult& result);

// What tintora-convert --difference shows for one pair:
//   CIE76 = 4.0011
//   CIE94 = 1.3950
//   CIEDE2000 = 2.0425
std::string difference_text(const Difference& difference);

}  // namespace tintora::cli
