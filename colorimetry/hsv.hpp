#pragma once

#include "colorimetry/matrix3.hpp"

namespace tintora::colorimetry {

// Hexcone HSV (A. R. Smith, "Color gamut transform pairs", SIGGRAPH 1978) of an RGB triple on
// the scale 0 to 1: hue as a fraction of a full turn (0 for greys), saturation and value on the
// scale 0 to 1.
Vec3 rgb_to_hsv(const Vec3& rgb) noexcept;

}  // namespace tintora::colorimetry
